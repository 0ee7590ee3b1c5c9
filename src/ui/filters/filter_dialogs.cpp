#include "ui/filters/filter_dialogs.h"

#include <array>

namespace kombira::ui {

namespace {

using FilterDialogFactory = std::unique_ptr<FilterDialog> (*)(const FilterDialogContext&);

// Index filter - 1. A filter whose dialog is not built yet holds nullptr: its label opens
// nothing.
// clang-format off
constexpr std::array<FilterDialogFactory, filters::kFilterCount> kFactories = {
    MakeFrmFiltroALTOSBAJOS,  // 1
    MakeFrmFiltroDECENAS,  // 2
    MakeFrmFiltroDISTANCIAS,  // 3
    MakeFrmFiltroGRUPOS,  // 4
    MakeFrmFiltroPARESIMPARES,  // 5
    MakeFrmFiltroSEGUIDOS,  // 6
    MakeFrmFiltroSUMAS,  // 7
    MakeFrmFiltroTERMINACIONES,  // 8
    MakeFrmFiltroGRURELACIONADOS,  // 9
    MakeFrmFiltroPOSICIONES,  // 10
    MakeFrmFiltroGRUPOSApuestas,  // 11
    MakeFrmFiltroVALORACIONES,  // 12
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
