#include "ui/filters/filter_dialogs.h"

#include <array>

namespace kombira::ui {

namespace {

using FilterDialogFactory = std::unique_ptr<FilterDialog> (*)(const FilterDialogContext&);

// Index filter - 1. A filter whose dialog is not built yet holds nullptr: its label opens
// nothing.
// clang-format off
constexpr std::array<FilterDialogFactory, filters::kFilterCount> kFactories = {
    MakeLowHighDialog,  // 1
    MakeTensDialog,  // 2
    MakeDistancesDialog,  // 3
    MakeNumberGroupsDialog,  // 4
    MakeOddEvenDialog,  // 5
    MakeConsecutiveDialog,  // 6
    MakeSumsDialog,  // 7
    MakeEndingsDialog,  // 8
    MakeRelatedGroupsDialog,  // 9
    MakePositionsDialog,  // 10
    MakeBetGroupsDialog,  // 11
    MakeRatingsDialog,  // 12
};
// clang-format on

}  // namespace

std::unique_ptr<FilterDialog> MakeFilterDialog(int filter, const FilterDialogContext& context) {
  if (filter < 1 || filter > filters::kFilterCount) return nullptr;
  const FilterDialogFactory factory = kFactories[static_cast<size_t>(filter - 1)];
  return factory != nullptr ? factory(context) : nullptr;
}

void ShowFilterDialog(int filter, const FilterDialogContext& context) {
  const std::unique_ptr<FilterDialog> dialog = MakeFilterDialog(filter, context);
  if (dialog != nullptr) dialog->exec();
}

}  // namespace kombira::ui
