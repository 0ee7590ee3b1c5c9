#include "ui/filters/filter_dialogs.h"

#include <array>

namespace kombira::ui {

namespace {

using FilterDialogFactory = std::unique_ptr<FilterDialog> (*)(const FilterDialogContext&);

// Index filter - 1. A filter whose dialog is not built yet holds nullptr: its label opens
// nothing.
constexpr std::array<FilterDialogFactory, 12> kFactories = {
    nullptr,  // 1: MakeFrmFiltroALTOSBAJOS
    nullptr,  // 2: MakeFrmFiltroDECENAS
    nullptr,  // 3: MakeFrmFiltroDISTANCIAS
    MakeFrmFiltroGRUPOS,
    nullptr,  // 5: MakeFrmFiltroPARESIMPARES
    nullptr,  // 6: MakeFrmFiltroSEGUIDOS
    nullptr,  // 7: MakeFrmFiltroSUMAS
    nullptr,  // 8: MakeFrmFiltroTERMINACIONES
    MakeFrmFiltroGRURELACIONADOS,
    nullptr,  // 10: MakeFrmFiltroPOSICIONES
    MakeFrmFiltroGRUPOSApuestas,
    MakeFrmFiltroVALORACIONES,
};

}  // namespace

std::unique_ptr<FilterDialog> MakeFilterDialog(int filter, const FilterDialogContext& context) {
  if (filter < 1 || filter > 12) return nullptr;
  const FilterDialogFactory factory = kFactories[static_cast<size_t>(filter - 1)];
  return factory != nullptr ? factory(context) : nullptr;
}

void ShowFilterDialog(int filter, const FilterDialogContext& context) {
  const std::unique_ptr<FilterDialog> dialog = MakeFilterDialog(filter, context);
  if (dialog != nullptr) dialog->exec();
}

}  // namespace kombira::ui
