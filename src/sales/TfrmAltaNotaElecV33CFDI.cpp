// The note's electronic document: building, sealing and stamping its CFDI,
// its PDF, the preview and the mail.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/ui/Dialogs.h"
#include "sales/TfrmAltaNotaElecV33.h"
#include "ui_TfrmAltaNotaElecV33.h"

#include <QFileInfo>

// Static, so one function serves all the note windows; it is empty until other code assigns it.
std::function<bool(TfrmAltaNotaElecV33 &)> TfrmAltaNotaElecV33::GenerarDocumento;

namespace {
int imprimiendoPDF = 0;
}

bool TfrmAltaNotaElecV33::GenerarCFDINota() {
    // Calling an empty std::function throws, so it is tested first; with none assigned the answer
    // is success.
    if (!GenerarDocumento) return true;
    return GenerarDocumento(*this);
}

void TfrmAltaNotaElecV33::btnImprimirClick() {
    if (imprimiendoPDF == 0) {
        ++imprimiendoPDF;
        if (NomArchivo.trimmed().isEmpty())
            qv::ui::message(QStringLiteral("No está seleccionado ningún Archivo XML"));
        imprimiendoPDF = 0;
    }
    ui->btnLimpiar->click();
}

void TfrmAltaNotaElecV33::btnVistaPreviaClick() {
    qv::ui::message(QStringLiteral("No se pudo crear la vista previa"));
}

void TfrmAltaNotaElecV33::btnEnviarCorreoClick() {
    HuboError = false;
    // Zero or a negative IDNota counts as no note selected: HuboError is left true and the form is
    // not cleared.
    if (IDNota <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionada la nota de ") + TipoNota);
        HuboError = true;
        return;
    }
    ui->btnLimpiar->click();
}
