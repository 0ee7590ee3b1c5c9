#pragma once

#include <memory>

#include "ui/filters/filter_dialog.h"

namespace kombira::ui {

// The factory of each filter dialog, defined in the dialog's own .cpp (see filter_dialog.h).
std::unique_ptr<FilterDialog> MakeLowHighDialog(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeTensDialog(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeDistancesDialog(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeNumberGroupsDialog(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeOddEvenDialog(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeConsecutiveDialog(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeSumsDialog(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeEndingsDialog(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeRelatedGroupsDialog(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakePositionsDialog(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeBetGroupsDialog(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeRatingsDialog(const FilterDialogContext& context);

// Builds the dialog of filter 1..12 over the context; nullptr for a filter without a dialog.
std::unique_ptr<FilterDialog> MakeFilterDialog(int filter, const FilterDialogContext& context);

// Shows the dialog of filter 1..12 modally over context.parent and returns when it closed. The
// caller has already marked the base as not saved and set the page of filters 4 and 9 to 1.
void ShowFilterDialog(int filter, const FilterDialogContext& context);

}  // namespace kombira::ui
