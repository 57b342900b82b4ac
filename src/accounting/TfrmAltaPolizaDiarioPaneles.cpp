// Minimal capture-panel operations the frame calls while the tabs are being
// built: the tab sources replace this file with the panels' own versions.
#include "accounting/TfrmAltaPolizaDiario.h"

#include "ui_TfrmAltaPolizaDiario.h"

void TfrmAltaPolizaDiario::cbxCtasMayorChange() {}
void TfrmAltaPolizaDiario::cbxCtasMayorCapLibChange() {}
void TfrmAltaPolizaDiario::cbxNomDeudoresDivChange() {}
void TfrmAltaPolizaDiario::LimpiarAnticipos() {}
void TfrmAltaPolizaDiario::LimpiarGasto() {
    ui->edtNumFactura->clear();
    ui->edtUUID->clear();
}
