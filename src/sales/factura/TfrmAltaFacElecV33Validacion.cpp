// The checks of the invoice window: moving on from the header and the detail
// tabs, and every check that runs before an invoice is written (a refusal
// leaves nothing written).  Also the window's small commands and the UTF-8
// mark the CFDI builders put on the files they write.
#include "data/LecturasFactura.h"
#include "data/RegistroRFC.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/CFDIRelacionado.h"
#include "documents/FormatosFactura.h"
#include "documents/GridDetalleVenta.h"
#include "documents/ModeloLineasVenta.h"
#include "platform/db/Query.h"
#include "platform/report/ReportError.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/factura/ValidacionFactura.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QRegularExpression>

#include <QHash>

#include <QFile>
#include <QFileDialog>
#include <QSaveFile>
#include <QTextStream>
#include <cmath>

using qv::Currency;
using namespace qv::documents;

// Wires the detail tab's buttons, the customer's RFC field and the IEPS choice. The radios are
// bound to clicked, which Qt sends for a user's action and not for setChecked, so a choice set by
// code does not run rgpIEPSDesgloseClick.
void TfrmAltaFacElecV33::ConectarValidacion() {
    auto *u = ui.get();
    connect(u->btnSiguienteDet, &QPushButton::clicked, this, [this] { btnSiguienteDetClick(); });
    connect(u->btnRegresarDet, &QPushButton::clicked, this, [u] { u->pgcFactura->setCurrentWidget(u->tbsInfoFac); });
    connect(u->btnExcel, &QPushButton::clicked, this, [this] { btnExcelClick(); });
    connect(u->edtRFCCliente, &QLineEdit::editingFinished, this, [this] { edtRFCClienteExit(); });
    connect(u->rbIEPSIncluido, &QRadioButton::clicked, this, [this] { rgpIEPSDesgloseClick(); });
    connect(u->rbIEPSDesglosado, &QRadioButton::clicked, this, [this] { rgpIEPSDesgloseClick(); });
    qv::ui::enterClicks(u->btnSiguienteDet);
}

// In consultation mode the tab changes without any check. Otherwise ValidarPantallaPrincipal
// answers true when something is wrong, the opposite of ValidarDetalle, so here a true result
// keeps the user on the header.
void TfrmAltaFacElecV33::btnSiguienteClick() {
    auto *u = ui.get();
    if (ModoConsulta) {
        u->pgcFactura->setCurrentWidget(u->tbsDetFac);
        return;
    }
    if (ValidacionFactura(*this).ValidarPantallaPrincipal()) {
        qv::ui::message(MensajeValidacion.isEmpty() ? QStringLiteral("Error en los datos de la pantalla principal")
                                                    : MensajeValidacion);
        return;
    }
    u->pgcFactura->setCurrentWidget(u->tbsDetFac);
}

void TfrmAltaFacElecV33::btnSiguienteDetClick() {
    auto *u = ui.get();
    // Goes to the first visible tab in the order related CFDIs, notaries, foreign trade, carta
    // porte. With all four hidden it goes straight to the electronic document tab.
    auto siguiente = [u] {
        for (QWidget *p : {u->tbsCFDIRel, u->tbsNotarios, u->tbsComplComExt, u->tbsCartaPorte})
            if (u->pgcFactura->isTabVisible(u->pgcFactura->indexOf(p))) {
                u->pgcFactura->setCurrentWidget(p);
                return;
            }
        u->pgcFactura->setCurrentWidget(u->tbsDocElec);
    };
    if (ModoConsulta) {
        siguiente();
        return;
    }
    // ValidarDetalle raises this flag but does not lower it, so it has to be cleared first. When
    // the rows' sums disagree, CorregirTotalesLineas runs once and the second ValidarDetalle,
    // which starts with an empty message, decides whether the user moves on.
    OperacionesNoConcuerdan = false;
    if (!ValidacionFactura(*this).ValidarDetalle() && OperacionesNoConcuerdan) CorregirTotalesLineas();
    if (ValidacionFactura(*this).ValidarDetalle()) {
        MostrarTotalEnLetra();
        siguiente();
        return;
    }
    qv::ui::message(MensajeValidacion.isEmpty() ? QStringLiteral("Error en los datos del detalle de la factura")
                                                : MensajeValidacion);
}

// ---------------------------------------------------------------------------
// Small commands

void TfrmAltaFacElecV33::edtRFCClienteExit() {
    RFCCliente = ui->edtRFCCliente->text();
}

void TfrmAltaFacElecV33::rgpIEPSDesgloseClick() {
    // The choice is kept on the shared dbmAdministrativo, not in this window. It becomes true
    // whenever "included" is not the radio checked.
    dbmAdministrativo->IEPSDesglosado = !ui->rbIEPSIncluido->isChecked();
}

void TfrmAltaFacElecV33::btnExcelClick() {
    // Serie "A" and number 25 propose "DET. FAC A25.xlsx".
    const QString propuesto = QStringLiteral("DET. FAC ") + Serie + QString::number(NumFactura);
    // The workbook is written as .xlsx, so the name carries that extension.
    const QString archivo = ReporteRejilla::archivoParaGuardar(
        this, propuesto + QStringLiteral(".xlsx"), QStringLiteral("Libro de Excel (*.xlsx)"), QStringLiteral("xlsx"));
    // An empty name means that no file was chosen, and nothing is exported.
    if (archivo.isEmpty()) return;
    // Grid columns 5 to 11, both ends included, are handed to the exporter as the amount columns.
    QSet<int> importes;
    for (int c = 5; c <= 11; ++c) importes.insert(c);
    ReporteRejilla::conAviso([&] { ReporteRejilla::exportaExcel(*ui->grdDetalleFactura, archivo, importes); });
}

// Puts the three-byte UTF-8 mark in front of a file's content by reading it whole and writing it
// again. It returns nothing, so a caller is not told when the file could not be opened or written.
void TfrmAltaFacElecV33::AgregarBOMUTF8(const QString &archivo) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray contenido = f.readAll();
    f.close();
    // An empty file stays empty. A first byte of 0xEF is taken as the mark being there already, so
    // a second call does not add another.
    if (contenido.isEmpty() || static_cast<unsigned char>(contenido.at(0)) == 0xEF) return;
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves the previous file in place.
    QSaveFile s(archivo);
    if (!s.open(QIODevice::WriteOnly)) return;
    s.write("\xEF\xBB\xBF", 3);
    s.write(contenido);
    s.commit();
}
