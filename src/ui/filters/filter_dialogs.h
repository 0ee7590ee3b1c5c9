#pragma once

#include <memory>

#include "ui/filters/filter_dialog.h"

namespace kombira::ui {

// The factory of each filter dialog, defined in the dialog's own .cpp (see filter_dialog.h).
std::unique_ptr<FilterDialog> MakeFrmFiltroALTOSBAJOS(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeFrmFiltroDECENAS(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeFrmFiltroDISTANCIAS(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeFrmFiltroGRUPOS(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeFrmFiltroPARESIMPARES(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeFrmFiltroSEGUIDOS(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeFrmFiltroSUMAS(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeFrmFiltroTERMINACIONES(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeFrmFiltroGRURELACIONADOS(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeFrmFiltroPOSICIONES(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeFrmFiltroGRUPOSApuestas(const FilterDialogContext& context);
std::unique_ptr<FilterDialog> MakeFrmFiltroVALORACIONES(const FilterDialogContext& context);

// Builds the dialog of filter 1..12 over the context; nullptr for a filter without a dialog.
std::unique_ptr<FilterDialog> MakeFilterDialog(int filter, const FilterDialogContext& context);

// Shows the dialog of filter 1..12 modally over context.parent and returns when it closed. The
// caller has already marked the base as not saved and set the page of filters 4 and 9 to 1.
void ShowFilterDialog(int filter, const FilterDialogContext& context);

}  // namespace kombira::ui
