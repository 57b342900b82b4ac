// The notaries complement of the invoice ("NOTARIOS PÚBLICOS"): the notary
// (kept in the company's catalogue of notaries and picked with the notary
// picker), the notarial operation, the properties sold, the sellers and the
// buyers; and the check of all of it before the invoice is saved.
#include "cfdi/bindings/NotariosPublicos_Intf.h"
#include "cfdi/bindings/NotariosPublicos_Obj.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/FormatosFactura.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Modal.h"
#include "sales/factura/AuxiliaresVentanaFactura.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/ColumnasFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/factura/TfrmSelNotarios.h"
#include "sales/factura/ValidacionFactura.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <array>
#include <cmath>

using qv::Currency;
using namespace qv::documents;
using qv::sales::ventana_factura::montoOperacion;
using qv::sales::ventana_factura::filaConTexto;

namespace {

// The test is made against the window, so a field counts as available even while the window itself
// is not shown yet. A field on a tab page that is not the current one is hidden and fails, which
// is why the refusals below bring the notaries tab forward before they ask for the focus.
bool disponibleNotarios(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
// The result tells whether the widget took the request, so that the Enter handlers can fall back
// to another field when the first one is hidden or disabled.
bool foco(QWidget *w) {
    if (!disponibleNotarios(w)) return false;
    w->setFocus();
    return true;
}
// The row that an "Agregar" fills: the last one when it is still blank (from
// column `desde` on), else a new one with a clear check box.
int filaParaAgregar(qv::ui::Grid *g, int desde) {
    // A grid holding no more than its header is given one blank data row first, so the test of the
    // last row below never looks at the header.
    if (g->rowCount() < 2) {
        g->setRowCount(2);
        g->setFixedRows(1);
        for (int c = 0; c < g->colCount(); ++c) g->setCell(c, 1, QString());
        g->addCheckBox(0, 1, false);
    }
    const int ultima = g->rowCount() - 1;
    // A row with text in it is finished and is not overwritten. With the header and two filled
    // rows, the last row is 2 and the new one becomes row 3; with the header and one blank row,
    // row 1 is used again.
    if (!filaConTexto(g, ultima, desde)) {
        if (!g->hasCheckBox(0, ultima)) g->addCheckBox(0, ultima, false);
        return ultima;
    }
    const int nueva = g->addRow();
    g->addCheckBox(0, nueva, false);
    return nueva;
}
// Removes the ticked rows and numbers the rest again; an emptied grid keeps
// one blank row with a clear check box.
void quitaMarcadasNotarios(qv::ui::Grid *g) {
    // The renumbering below writes through InmNumero for the property grid and for the two grids
    // of persons alike, so moving the number column in one of the enums has to stop the build.
    static_assert(int(InmNumero) == int(PerNumero), "both grids number their rows in one column");
    // Rows go from the bottom up because a removal shifts the rows under it. With rows 2 and 3
    // ticked, removing 3 first leaves 2 where it was; going down, old row 3 would move to 2 and be
    // skipped. Row 0 is the header and is left out.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->hasCheckBox(0, r) && g->isChecked(0, r)) g->removeRowAt(r);
    if (g->rowCount() < 2) {
        g->setRowCount(2);
        for (int c = 0; c < g->colCount(); ++c) g->setCell(c, 1, QString());
        g->addCheckBox(0, 1, false);
    }
    g->setFixedRows(1);
    // A lone blank row 1 gets no number. A number is text, and filaParaAgregar could take the row
    // for a filled one and add the next entry below it. The search for text starts at column 2 for
    // the same reason: an old number must not make a blank row look filled.
    for (int r = 1; r < g->rowCount(); ++r)
        if (filaConTexto(g, r, 2) || r > 1) g->setCell(InmNumero, r, QString::number(r));
}
// The number the catalogue gave a notary (0 when none): a notary registered
// with number 0 is numbered by the catalogue, and its later modification
// must send that number back.
int numeroNotario(int idNotario) {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT numnotario FROM vista_notarios WHERE idnotario = :n"));
    q.bind(QStringLiteral("n"), idNotario);
    q.open();
    return q.eof() ? 0 : q.field(QStringLiteral("numnotario")).asInteger();
}
// Cutting the grid to two rows drops the older entries but leaves the text of row 1, so its cells
// are blanked as well. The result is the state filaParaAgregar expects of an empty grid: the
// header and one blank row with a clear check box.
void vaciaGrid(qv::ui::Grid *g) {
    g->setRowCount(2);
    g->setFixedRows(1);
    for (int c = 0; c < g->colCount(); ++c) g->setCell(c, 1, QString());
    g->addCheckBox(0, 1, false);
}
// Qt selects the first item when items are added to an empty combo, so the index is put back to -1
// to make the user choose. The signals are blocked meanwhile, so that refilling the list does not
// look like a choice.
void llenaCombo(QComboBox *combo, const qv::ui::Lista &lista) {
    const QSignalBlocker b(combo);
    combo->clear();
    combo->addItems(lista.items());
    combo->setCurrentIndex(-1);
}
// The combo text is trimmed and put in capitals before it is compared, so the texts passed in must
// be in capitals already. The first combo item that equals one of them wins, whatever their order
// in the list. The -1 for no match can go straight to setCurrentIndex, where it means no
// selection.
int indiceDeTexto(QComboBox *combo, std::initializer_list<const char *> textos) {
    for (int i = 0; i < combo->count(); ++i) {
        const QString t = combo->itemText(i).trimmed().toUpper();
        for (const char *x : textos)
            if (t == QString::fromUtf8(x)) return i;
    }
    return -1;
}
}  // namespace

// The check boxes are wired to clicked, which Qt emits for the user's action and not for
// setChecked. Code that ticks or unticks one of them must therefore call its handler itself, as
// LimpiarNotarios and MostrarNotariosFactura do.
void TfrmAltaFacElecV33::ConectarNotarios() {
    auto *u = ui.get();
    connect(u->chkActivarNotarios, &QCheckBox::clicked, this, [this] { chkActivarNotariosClick(); });
    connect(u->btnSelNotarios, &QPushButton::clicked, this, [this] { btnSelNotariosClick(); });
    connect(u->edtCURPNotario, &QLineEdit::editingFinished, this, [this] { edtCURPNotarioExit(); });
    connect(u->btnGuardarNotario, &QPushButton::clicked, this, [this] { btnGuardarNotarioClick(); });
    connect(u->edtMontoOp, &QLineEdit::editingFinished, this, [this] { edtMontoOpExit(); });
    connect(u->edtSubtotalOp, &QLineEdit::editingFinished, this, [this] { edtSubtotalOpExit(); });
    connect(u->edtIVAOp, &QLineEdit::editingFinished, this, [this] { edtIVAOpExit(); });
    connect(u->btnAgregarInm, &QPushButton::clicked, this, [this] { btnAgregarInmClick(); });
    connect(u->btnEliminarInm, &QPushButton::clicked, this, [this] { btnEliminarInmClick(); });
    connect(u->btnAgregarEnaj, &QPushButton::clicked, this, [this] { btnAgregarEnajClick(); });
    connect(u->btnEliminarEnaj, &QPushButton::clicked, this, [this] { btnEliminarEnajClick(); });
    connect(u->btnAgregarAdquiriente, &QPushButton::clicked, this, [this] { btnAgregarAdquirienteClick(); });
    connect(u->btnEliminarAdquirientes, &QPushButton::clicked, this, [this] { btnEliminarAdquirientesClick(); });
    connect(u->chkCoproSocConyugalE, &QCheckBox::clicked, this, [this] { chkCoproSocConyugalEClick(); });
    connect(u->chkCoproSocConyugalA, &QCheckBox::clicked, this, [this] { chkCoproSocConyugalAClick(); });
    // The page is compared instead of a fixed index, so the order of the tabs can change without
    // touching this.
    connect(u->pgcFactura, &QTabWidget::currentChanged, this, [this, u](int i) {
        if (u->pgcFactura->widget(i) == u->tbsNotarios) tbsNotariosShow();
    });

    // Enter walks the capture; a field that cannot take the focus stops it.
    const auto pasa = [](QWidget *desde, QWidget *a) { qv::ui::onEnter(desde, [a] { foco(a); }); };
    pasa(u->edtNomNotario, u->edtCURPNotario);
    pasa(u->edtCURPNotario, u->edtNumNotaria);
    pasa(u->edtNumNotaria, u->cbxEstadoNotaria);
    pasa(u->cbxEstadoNotaria, u->mmoAdscripcion);
    pasa(u->mmoAdscripcion, u->edtNumInstrumento);
    pasa(u->edtNumInstrumento, u->dtpFechaOp);
    pasa(u->dtpFechaOp, u->edtMontoOp);
    // The amount is worked out before the focus moves, so the subtotal field already holds its new
    // value when the user arrives there.
    qv::ui::onEnter(u->edtMontoOp, [this, u] {
        edtMontoOpExit();
        foco(u->edtSubtotalOp);
    });
    qv::ui::onEnter(u->edtSubtotalOp, [this, u] {
        edtSubtotalOpExit();
        foco(u->edtIVAOp);
    });
    qv::ui::onEnter(u->edtIVAOp, [this, u] {
        edtIVAOpExit();
        foco(u->cbxTipoInmueble);
    });
    qv::ui::enterClicks(u->btnGuardarNotario);
    pasa(u->cbxTipoInmueble, u->edtCalleInm);
    pasa(u->edtCalleInm, u->edtNumExtInm);
    pasa(u->edtNumExtInm, u->edtNumIntInm);
    pasa(u->edtNumIntInm, u->edtColoniaInm);
    pasa(u->edtColoniaInm, u->edtLocalidadInm);
    pasa(u->edtLocalidadInm, u->edtRefInm);
    pasa(u->edtRefInm, u->edtMunicipioInm);
    pasa(u->edtMunicipioInm, u->cbxEstadoInm);
    pasa(u->cbxEstadoInm, u->cbxPaisInm);
    pasa(u->cbxPaisInm, u->edtCPInm);
    pasa(u->edtCPInm, u->btnAgregarInm);
    qv::ui::enterClicks(u->btnAgregarInm);
    pasa(u->chkCoproSocConyugalE, u->edtNomEnajenante);
    pasa(u->edtNomEnajenante, u->edtApPaternoEnaj);
    pasa(u->edtApPaternoEnaj, u->edtApMaternoEnaj);
    pasa(u->edtApMaternoEnaj, u->edtRFCEnaj);
    pasa(u->edtRFCEnaj, u->edtCURPEnaj);
    // The percentage is hidden unless the sellers own in common. Enter then skips it, and the
    // button that adds a seller, and goes on to the buyer's name.
    qv::ui::onEnter(u->edtCURPEnaj, [u] {
        if (!foco(u->edtPorcEnaj)) foco(u->edtNomAdquiriente);
    });
    qv::ui::onEnter(u->edtPorcEnaj, [u] {
        if (!foco(u->btnAgregarEnaj)) foco(u->edtNomAdquiriente);
    });
    qv::ui::enterClicks(u->btnAgregarEnaj);
    pasa(u->chkCoproSocConyugalA, u->edtNomAdquiriente);
    pasa(u->edtNomAdquiriente, u->edtApPaternoAdq);
    pasa(u->edtApPaternoAdq, u->edtApMaternoAdq);
    pasa(u->edtApMaternoAdq, u->edtRFCAdquiriente);
    pasa(u->edtRFCAdquiriente, u->edtCURPAdquiriente);
    // The same detour for the buyers: without common ownership there is no percentage to type, and
    // the capture ends at the save button of the invoice.
    qv::ui::onEnter(u->edtCURPAdquiriente, [u] {
        if (!foco(u->edtPorcAdquiriente)) foco(u->btnGuardar);
    });
    qv::ui::onEnter(u->edtPorcAdquiriente, [u] {
        if (!foco(u->btnAgregarAdquiriente)) foco(u->btnGuardar);
    });
    qv::ui::enterClicks(u->btnAgregarAdquiriente);
}

// The shown lists of the tab, from the hidden lists the window fills when it
// is shown for a notary company.
void TfrmAltaFacElecV33::LlenarCapturaNotarios() {
    auto *u = ui.get();
    // The combos are read back by position: the row chosen here is looked up in the hidden lists
    // of codes and ids (cbxCveTipoInmueble, cbxIDEntidadSAT, cbxCveEntidadSAT, cbxCvePaisSAT).
    // Those lists must keep the same order as the names, and the combos must not be sorted or
    // filtered on their own.
    llenaCombo(u->cbxTipoInmueble, cbxTipoInmueble);
    llenaCombo(u->cbxEstadoInm, cbxEntidadInmueble);
    llenaCombo(u->cbxPaisInm, cbxNomPaisSAT);
    // This comes last because the cleaning picks the default state and country out of the combos
    // that were just filled.
    LimpiarNotarios();
}

// The tab of the complement is shown or hidden with the check box. It has to be made visible
// before it can become the current one, and unticking hides it without erasing what was typed.
void TfrmAltaFacElecV33::chkActivarNotariosClick() {
    auto *u = ui.get();
    const int i = u->pgcFactura->indexOf(u->tbsNotarios);
    const bool activo = u->chkActivarNotarios->isChecked();
    u->pgcFactura->setTabVisible(i, activo);
    if (activo) u->pgcFactura->setCurrentWidget(u->tbsNotarios);
}

void TfrmAltaFacElecV33::tbsNotariosShow() {
    ui->pnlCatalogosFiltros->setVisible(false);
    if (disponibleNotarios(ui->gbxNotario)) foco(ui->edtNomNotario);
}

// The picker hands the chosen notary back through Receptor, so the callback is set before the
// dialog is shown. It copies the picker's values into this window by way of TomaNotario.
void TfrmAltaFacElecV33::btnSelNotariosClick() {
    auto *d = new TfrmSelNotarios(this);
    d->Origen = QStringLiteral("FacturaElec3");
    d->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  SELECCIONA AL NOTARIO"));
    d->Receptor = [this](const TfrmSelNotarios &n) {
        TomaNotario(n.IDNotario, n.NumNotario, n.NomNotario, n.CURP, n.NumNotaria, n.IDEntidadSAT, n.Adscripcion);
    };
    qv::ui::showModal(*d);
}

// Takes a notary of the catalogue into both the members and the fields, replacing whatever was
// typed. Setting the text from code does not emit editingFinished, so the search by CURP is not
// started by it. With IDNotario set, the save button modifies this notary instead of adding one.
void TfrmAltaFacElecV33::TomaNotario(int idNotario, int numNotario, const QString &nomNotario, const QString &curp,
                                     int numNotaria, int idEntidadSAT, const QString &adscripcion) {
    auto *u = ui.get();
    IDNotario = idNotario;
    NumNotario = numNotario;
    NomNotario = nomNotario;
    NumNotaria = numNotaria;
    CURPNotario = curp;
    IDEntidadSATNotaria = idEntidadSAT;
    u->stxRegNotario->setText(QStringLiteral("Registrado"));
    u->edtNomNotario->setText(nomNotario);
    u->edtCURPNotario->setText(curp);
    u->edtNumNotaria->setText(QString::number(numNotaria));
    // The position of the id in the hidden list is also the row of the combo; an id that is not in
    // the list leaves no state selected.
    u->cbxEstadoNotaria->setCurrentIndex(cbxIDEntidadSAT.indexOf(QString::number(idEntidadSAT)));
    u->mmoAdscripcion->setPlainText(adscripcion);
    u->btnGuardarNotario->setText(QStringLiteral("Modificar"));
}

// The CURP decides whether the notary is a known one. The mark and the button go back to the state
// of a new notary first, and IDNotario takes the result of the search, so changing the CURP of a
// loaded notary to one that is not found makes the next save add a notary instead of modifying the
// old one.
void TfrmAltaFacElecV33::edtCURPNotarioExit() {
    auto *u = ui.get();
    u->stxRegNotario->clear();
    u->btnGuardarNotario->setText(QStringLiteral("&Guardar"));
    QString nombre, clave, adscripcion;
    int numNotaria = 0, idEntidad = 0;
    IDNotario = func->BuscaNotarioPorCURP(u->edtCURPNotario->text(), nombre, numNotaria, idEntidad, clave, adscripcion);
    if (IDNotario <= 0) return;
    ClaveNotario = clave;
    // The search does not return the catalogue's number, so it is read apart;
    // btnGuardarNotarioClick passes it on when it modifies the notary.
    NumNotario = numeroNotario(IDNotario);
    u->stxRegNotario->setText(QStringLiteral("Registrado"));
    u->btnGuardarNotario->setText(QStringLiteral("Modificar"));
    // Only what the user has not typed yet is filled in.
    if (u->edtNomNotario->text().trimmed().isEmpty()) u->edtNomNotario->setText(nombre);
    if (u->edtNumNotaria->text().trimmed().isEmpty()) u->edtNumNotaria->setText(QString::number(numNotaria));
    if (u->cbxEstadoNotaria->currentIndex() < 0)
        u->cbxEstadoNotaria->setCurrentIndex(cbxIDEntidadSAT.indexOf(QString::number(idEntidad)));
    if (u->mmoAdscripcion->toPlainText().trimmed().isEmpty()) u->mmoAdscripcion->setPlainText(adscripcion);
}

// Adds or modifies the notary in the catalogue, depending on IDNotario. ErrorNotario is cleared at
// the start and raised on each way out that did not save, so a caller can tell the outcome
// although nothing is returned.
void TfrmAltaFacElecV33::btnGuardarNotarioClick() {
    auto *u = ui.get();
    ErrorNotario = false;
    const QString nombre = u->edtNomNotario->text().trimmed();
    const QString curp = u->edtCURPNotario->text().trimmed();
    const QString numero = u->edtNumNotaria->text().trimmed();
    bool ok = true;
    // An empty number becomes 0 and is refused further down with a message of its own. Text that
    // is not an integer raises the error instead, with the flag already set.
    const int numNotaria = numero.isEmpty() ? 0 : numero.toInt(&ok);
    if (!ok) {
        ErrorNotario = true;
        throw qv::TextConversionError(numero, QStringLiteral("'%1' no es un valor entero válido.").arg(numero));
    }
    const int ie = u->cbxEstadoNotaria->currentIndex();
    const int idEntidad = ie >= 0 ? cbxIDEntidadSAT.item(ie).toInt() : 0;
    const auto rechaza = [&](const QString &texto, QWidget *campo) {
        qv::ui::message(texto);
        foco(campo);
        ErrorNotario = true;
    };
    if (curp.isEmpty()) return rechaza(QStringLiteral("Debe capturar el CURP del notario"), u->edtCURPNotario);
    if (numNotaria <= 0) return rechaza(QStringLiteral("Debe capturar el número de la notaría"), u->edtNumNotaria);
    if (idEntidad <= 0)
        return rechaza(QStringLiteral("Debe seleccionar el estado al que pertenece la notaría"), u->cbxEstadoNotaria);
    const QString adscripcion = u->mmoAdscripcion->toPlainText();
    // An id of 0 or less means that the CURP was not found or that nothing was picked, so the
    // notary is added; otherwise the record with that id is modified.
    if (IDNotario <= 0) {
        NumNotario = 0;
        IDNotario = func->AltaNotarios(NumNotario, nombre, curp, numNotaria, idEntidad, adscripcion);
    } else {
        IDNotario = func->ModNotarios(IDNotario, NumNotario, nombre, curp, numNotaria, idEntidad, adscripcion);
    }
    // Both calls report failure with an id that is not positive and leave the reason in
    // MensajeError. The members below are changed after this test, so they describe a notary that
    // was really saved.
    if (IDNotario <= 0) {
        ErrorNotario = true;
        qv::ui::message(func->MensajeError);
        return;
    }
    // A notary just added was sent with number 0, so the number it received is read back here; a
    // second save in the same window would otherwise send 0 in its place.
    NumNotario = numeroNotario(IDNotario);
    NomNotario = nombre;
    CURPNotario = curp;
    NumNotaria = numNotaria;
    IDEntidadSATNotaria = idEntidad;
    u->stxRegNotario->setText(QStringLiteral("Registrado"));
    u->btnGuardarNotario->setText(QStringLiteral("Modificar"));
}

// Splits the total into subtotal and IVA at 16 %: 1160.00 gives 1000.00 and 160.00. It overwrites
// both fields each time it runs with a positive total, so figures corrected by hand are lost if it
// runs again. With a total of zero or less the other two are left as they were.
void TfrmAltaFacElecV33::edtMontoOpExit() {
    auto *u = ui.get();
    MontoOperacion = importeDe(u->edtMontoOp->text());
    if (MontoOperacion <= Currency()) return;
    u->edtMontoOp->setText(montoOperacion(MontoOperacion));
    // The division is made on the raw integer of the amount and rounded to the nearest unit,
    // because the factor 1.16 needs floating point and the amount is kept as an integer.
    const Currency subtotal = Currency::fromRaw(qint64(std::llround(double(MontoOperacion.raw()) / 1.16)));
    u->edtSubtotalOp->setText(montoOperacion(subtotal));
    // The subtotal is read back from the formatted text, so it is the figure the user sees. The
    // IVA is the rest of the total and not a product of its own, so the two add up to the total
    // with no rounding difference.
    SubtotalOperacion = importeDe(u->edtSubtotalOp->text());
    IVAOperacion = MontoOperacion - SubtotalOperacion;
    u->edtIVAOp->setText(montoOperacion(IVAOperacion));
}

// A subtotal typed by hand is taken as it is: neither the total nor the IVA is worked out again.
// Zero or less is stored too, but the text of the field is then not reformatted.
void TfrmAltaFacElecV33::edtSubtotalOpExit() {
    SubtotalOperacion = importeDe(ui->edtSubtotalOp->text());
    if (SubtotalOperacion > Currency()) ui->edtSubtotalOp->setText(montoOperacion(SubtotalOperacion));
}

void TfrmAltaFacElecV33::edtIVAOpExit() {
    IVAOperacion = importeDe(ui->edtIVAOp->text());
    if (IVAOperacion > Currency()) ui->edtIVAOp->setText(montoOperacion(IVAOperacion));
}

// Checks the property field by field, in the order of the capture, and stops at the first one
// missing; nothing is added to the grid until all the checks have passed. The outer number, the
// inner number, the colony, the locality and the reference may stay empty.
void TfrmAltaFacElecV33::btnAgregarInmClick() {
    auto *u = ui.get();
    const int it = u->cbxTipoInmueble->currentIndex();
    TipoInmueble = it >= 0 ? u->cbxTipoInmueble->currentText().trimmed() : QString();
    CveTipoInmueble = it >= 0 ? cbxCveTipoInmueble.item(it).trimmed() : QString();
    const int ie = u->cbxEstadoInm->currentIndex();
    // The state combo shares its positions with the lists of ids and of codes, so one index gives
    // both. No selection becomes 0 and an empty code, which the checks below refuse.
    IDEntidadSATInmueble = ie >= 0 ? cbxIDEntidadSAT.item(ie).toInt() : 0;
    CveEntidadSATInmueble = ie >= 0 ? cbxCveEntidadSAT.item(ie).trimmed() : QString();
    const int ip = u->cbxPaisInm->currentIndex();
    const auto rechaza = [&](const QString &texto, QWidget *campo) {
        qv::ui::message(texto);
        // The tab has to be the current one before the focus is asked for, since foco refuses a
        // field on a hidden page.
        u->pgcFactura->setCurrentWidget(u->tbsNotarios);
        foco(campo);
        ErrorInmueble = true;
    };
    if (TipoInmueble.isEmpty() || CveTipoInmueble.isEmpty())
        return rechaza(QStringLiteral("Debe seleccionar el tipo de inmueble de la lista"), u->cbxTipoInmueble);
    if (u->edtCalleInm->text().trimmed().isEmpty())
        return rechaza(QStringLiteral("Debe capturar la calle del inmueble"), u->edtCalleInm);
    if (u->edtMunicipioInm->text().trimmed().isEmpty())
        return rechaza(QStringLiteral("Debe capturar el municipio del inmueble"), u->edtMunicipioInm);
    if (IDEntidadSATInmueble <= 0)
        return rechaza(QStringLiteral("Debe seleccionar el estado del inmueble"), u->cbxEstadoInm);
    if (CveEntidadSATInmueble.isEmpty())
        return rechaza(QStringLiteral("Debe seleccionar la clave del estado del inmueble"), u->cbxEstadoInm);
    if (ip < 0) return rechaza(QStringLiteral("Debe seleccionar el país del inmueble"), u->cbxPaisInm);
    if (u->edtCPInm->text().trimmed().isEmpty())
        return rechaza(QStringLiteral("Debe capturar el código postal del inmueble"), u->edtCPInm);

    qv::ui::Grid *g = u->grdInmuebles;
    // The row must be obtained before the row count is used for the number. With the header and
    // two properties, the new row is 3, the count becomes 4 and the number written is 3.
    const int r = filaParaAgregar(g, 1);
    const auto t = [](QLineEdit *e) { return e->text().trimmed(); };
    // The cells follow the column order that MostrarNotariosFactura also uses: the number, the
    // texts, then the codes behind them. The last cell is the id of the saved record, empty here
    // because the property was just typed. A new column has to be added in both places.
    g->setRow(r,
              {QString::number(g->rowCount() - 1), TipoInmueble, t(u->edtCalleInm), t(u->edtNumExtInm),
               t(u->edtNumIntInm), t(u->edtColoniaInm), t(u->edtLocalidadInm), t(u->edtRefInm), t(u->edtMunicipioInm),
               u->cbxEstadoInm->currentText().trimmed(), u->cbxPaisInm->currentText().trimmed(), t(u->edtCPInm),
               CveTipoInmueble, QString::number(IDEntidadSATInmueble), CveEntidadSATInmueble,
               cbxCvePaisSAT.item(ip).trimmed(), QString()},
              1);
    LimpiarInmueble();
    foco(u->cbxTipoInmueble);
}
namespace {

// The fields and the grid of one side of the sale, so that agregaPersona can serve sellers and
// buyers without knowing which it has.
struct CapturaPersona {
    QLineEdit *nombre, *paterno, *materno, *rfc, *curp, *porcentaje;
    qv::ui::Grid *grid;
    QWidget *subTab;
};
}  // namespace

// Sellers and buyers are added the same way; only the words differ.
static bool agregaPersona(TfrmAltaFacElecV33 &w, const CapturaPersona &c, const QString &quien, Currency &porc,
                          bool &error) {
    // Shows the message, brings the tab forward and raises the caller's error flag. It returns
    // false so that a check can refuse and leave in one statement.
    const auto rechaza = [&](const QString &texto, QWidget *campo) {
        qv::ui::message(texto);
        w.ui->pgcFactura->setCurrentWidget(w.ui->tbsNotarios);
        foco(campo);
        error = true;
        return false;
    };
    const QString rfc = c.rfc->text().trimmed();
    if (c.nombre->text().trimmed().isEmpty())
        return rechaza(QStringLiteral("Debe capturar el nombre del ") + quien, c.nombre);
    if (rfc.isEmpty()) return rechaza(QStringLiteral("Debe capturar el RFC del ") + quien, c.rfc);
    // The generic RFCs, for the general public and for foreigners, do not identify a party to the
    // sale. The comparison is exact apart from the outer spaces, so capitals count.
    if (rfc == w.RFCPublicoGeneral.trimmed() || rfc == w.RFCExtranjero.trimmed())
        return rechaza(QStringLiteral("El RFC del ") + quien + QStringLiteral(" no debe ser genérico"), c.rfc);
    // The percentage is written into the caller's member even when it is then refused. It is
    // checked for being above zero; the sum over the rows is not looked at here.
    porc = importeDe(c.porcentaje->text());
    if (porc <= Currency()) return rechaza(QStringLiteral("Debe capturar el porcentaje del ") + quien, c.porcentaje);
    qv::ui::Grid *g = c.grid;
    const int r = filaParaAgregar(g, 0);
    // The columns match those that MostrarNotariosFactura fills for a saved invoice, with the
    // record id in the last one, left empty for a person just added.
    g->setRow(r,
              {QString::number(g->rowCount() - 1), c.nombre->text().trimmed(), c.paterno->text().trimmed(),
               c.materno->text().trimmed(), rfc, c.curp->text().trimmed(), conMascara(porc), QString()},
              1);
    return true;
}

void TfrmAltaFacElecV33::btnAgregarEnajClick() {
    auto *u = ui.get();
    const CapturaPersona c{u->edtNomEnajenante, u->edtApPaternoEnaj, u->edtApMaternoEnaj, u->edtRFCEnaj,
                           u->edtCURPEnaj,      u->edtPorcEnaj,      u->grdEnajenantes,   u->gbxEnajenante};
    // After a refusal the fields keep what was typed, so the user corrects just the one that has
    // the focus; they are cleared once the row is in the grid.
    if (!agregaPersona(*this, c, QStringLiteral("vendedor o enajenante"), PorcEnajenante, ErrorEnajenante)) return;
    LimpiarEnajenante();
    foco(u->edtNomEnajenante);
}

void TfrmAltaFacElecV33::btnAgregarAdquirienteClick() {
    auto *u = ui.get();
    const CapturaPersona c{u->edtNomAdquiriente,  u->edtApPaternoAdq,    u->edtApMaternoAdq, u->edtRFCAdquiriente,
                           u->edtCURPAdquiriente, u->edtPorcAdquiriente, u->grdAdquirientes, u->gbxAdquiriente};
    if (!agregaPersona(*this, c, QStringLiteral("comprador o adquiriente"), PorcAdquiriente, ErrorAdquiriente)) return;
    LimpiarAdquiriente();
    foco(u->edtNomAdquiriente);
}

void TfrmAltaFacElecV33::btnEliminarInmClick() {
    quitaMarcadasNotarios(ui->grdInmuebles);
}

void TfrmAltaFacElecV33::btnEliminarEnajClick() {
    quitaMarcadasNotarios(ui->grdEnajenantes);
}

void TfrmAltaFacElecV33::btnEliminarAdquirientesClick() {
    quitaMarcadasNotarios(ui->grdAdquirientes);
}

// With common ownership there can be several sellers, each with a percentage, so the grid and its
// buttons appear. Without it the single seller stays in the capture fields. Hiding removes nothing
// from the grid, so ticking the box again brings its rows back.
void TfrmAltaFacElecV33::chkCoproSocConyugalEClick() {
    auto *u = ui.get();
    const bool v = u->chkCoproSocConyugalE->isChecked();
    // The casts give the labels, the fields, the buttons and the grid one common type, which the
    // braced list needs to be walked in a loop.
    for (QWidget *x : {static_cast<QWidget *>(u->lbledtPorcEnaj), static_cast<QWidget *>(u->edtPorcEnaj),
                       static_cast<QWidget *>(u->btnAgregarEnaj), static_cast<QWidget *>(u->btnEliminarEnaj),
                       static_cast<QWidget *>(u->lblgrdEnajenantes), static_cast<QWidget *>(u->grdEnajenantes)})
        x->setVisible(v);
}

void TfrmAltaFacElecV33::chkCoproSocConyugalAClick() {
    auto *u = ui.get();
    const bool v = u->chkCoproSocConyugalA->isChecked();
    for (QWidget *x :
         {static_cast<QWidget *>(u->lbledtPorcAdquiriente), static_cast<QWidget *>(u->edtPorcAdquiriente),
          static_cast<QWidget *>(u->btnAgregarAdquiriente), static_cast<QWidget *>(u->btnEliminarAdquirientes),
          static_cast<QWidget *>(u->lblgrdAdquirientes), static_cast<QWidget *>(u->grdAdquirientes)})
        x->setVisible(v);
}

// Brings the whole tab back to the state of a new invoice and hides it. With IDNotario at 0 the
// next save of a notary adds one. The combos must have been filled before, because LimpiarInmueble
// searches them for its defaults.
void TfrmAltaFacElecV33::LimpiarNotarios() {
    auto *u = ui.get();
    IDNotario = 0;
    NumNotario = 0;
    u->edtNomNotario->clear();
    u->edtCURPNotario->clear();
    u->stxRegNotario->clear();
    u->edtNumNotaria->clear();
    u->cbxEstadoNotaria->setCurrentIndex(-1);
    u->mmoAdscripcion->clear();
    u->btnGuardarNotario->setText(QStringLiteral("&Guardar"));
    u->edtNumInstrumento->clear();
    u->dtpFechaOp->setDateTime(Ahora());
    u->edtMontoOp->clear();
    u->edtSubtotalOp->clear();
    u->edtIVAOp->clear();
    MontoOperacion = SubtotalOperacion = IVAOperacion = Currency();
    for (qv::ui::Grid *g : {u->grdInmuebles, u->grdEnajenantes, u->grdAdquirientes}) vaciaGrid(g);
    // setChecked does not emit clicked, so the handler is called by hand; otherwise the percentage
    // and the grid would stay visible with the box clear.
    u->chkCoproSocConyugalE->setChecked(false);
    chkCoproSocConyugalEClick();
    u->chkCoproSocConyugalA->setChecked(false);
    chkCoproSocConyugalAClick();
    LimpiarInmueble();
    LimpiarEnajenante();
    LimpiarAdquiriente();
    u->chkActivarNotarios->setEnabled(true);
    u->chkActivarNotarios->setChecked(false);
    // Called by hand for the same reason, to hide the tab now that its box is clear.
    chkActivarNotariosClick();
}

void TfrmAltaFacElecV33::LimpiarInmueble() {
    auto *u = ui.get();
    u->cbxTipoInmueble->setCurrentIndex(-1);
    for (QLineEdit *e : {u->edtCalleInm, u->edtNumExtInm, u->edtNumIntInm, u->edtColoniaInm, u->edtLocalidadInm,
                         u->edtRefInm, u->edtMunicipioInm, u->edtCPInm})
        e->clear();
    // Both spellings are given because capitals do not remove the accent: "Nuevo León" becomes
    // "NUEVO LEÓN", which is not equal to "NUEVO LEON". If the list has neither, no state is
    // selected and the user has to choose one.
    u->cbxEstadoInm->setCurrentIndex(indiceDeTexto(u->cbxEstadoInm, {"NUEVO LEON", "NUEVO LEÓN"}));
    u->cbxPaisInm->setCurrentIndex(indiceDeTexto(u->cbxPaisInm, {"MEXICO (ESTADOS UNIDOS MEXICANOS)", "MEXICO"}));
}

void TfrmAltaFacElecV33::LimpiarEnajenante() {
    auto *u = ui.get();
    for (QLineEdit *e :
         {u->edtNomEnajenante, u->edtApPaternoEnaj, u->edtApMaternoEnaj, u->edtRFCEnaj, u->edtCURPEnaj, u->edtPorcEnaj})
        e->clear();
}

void TfrmAltaFacElecV33::LimpiarAdquiriente() {
    auto *u = ui.get();
    for (QLineEdit *e : {u->edtNomAdquiriente, u->edtApPaternoAdq, u->edtApMaternoAdq, u->edtRFCAdquiriente,
                         u->edtCURPAdquiriente, u->edtPorcAdquiriente})
        e->clear();
}

// ---------------------------------------------------------------------------
// The complement of a saved invoice shown again.

void TfrmAltaFacElecV33::MostrarNotariosFactura(int idFacturaNotario) {
    auto *u = ui.get();
    // The queries belong to qry and outlive this method, so one may still be open from an earlier
    // invoice; it is closed before the new id is bound, and opening it then reads the records of
    // this invoice.
    const auto abre = [idFacturaNotario](qv::db::Query &q) {
        q.close();
        q.bind(QStringLiteral("pIDFacturaNotario"), idFacturaNotario);
        q.open();
    };
    const auto t = [](const qv::db::Query &q, const char *c) {
        return q.field(QString::fromLatin1(c)).asString().trimmed();
    };
    const auto n = [](const qv::db::Query &q, const char *c) { return q.field(QString::fromLatin1(c)).asInteger(); };
    qv::db::Query &f = qry->FacNotarios;
    abre(f);
    // An invoice without a complement leaves the window as it was; nothing has been changed up to
    // here.
    if (f.eof()) {
        f.close();
        return;
    }
    IDNotario = n(f, "idnotario");
    CURPNotario = t(f, "curp");
    NumNotario = n(f, "numnotario");
    NomNotario = t(f, "nomnotario");
    NumNotaria = n(f, "numnotaria");
    IDEntidadSATNotaria = n(f, "identidadsat");
    ClaveNotario = t(f, "clave");
    u->edtNomNotario->setText(NomNotario);
    u->edtCURPNotario->setText(CURPNotario);
    u->edtNumNotaria->setText(QString::number(NumNotaria));
    u->cbxEstadoNotaria->setCurrentIndex(cbxIDEntidadSAT.indexOf(QString::number(IDEntidadSATNotaria)));
    u->mmoAdscripcion->setPlainText(t(f, "adscripcion"));
    NumInstrumento = n(f, "numinstrumento");
    u->edtNumInstrumento->setText(QString::number(NumInstrumento));
    MontoOperacion = f.field(QStringLiteral("montooperacion")).asCurrency();
    SubtotalOperacion = f.field(QStringLiteral("subtotal")).asCurrency();
    IVAOperacion = f.field(QStringLiteral("iva")).asCurrency();
    u->edtMontoOp->setText(montoOperacion(MontoOperacion));
    u->edtSubtotalOp->setText(montoOperacion(SubtotalOperacion));
    u->edtIVAOp->setText(montoOperacion(IVAOperacion));
    u->dtpFechaOp->setDateTime(f.field(QStringLiteral("fechafirma")).asDateTime());
    // Both marks are read before the query is closed, as they are needed further down to decide
    // where the sellers and the buyers go.
    const bool coproE = n(f, "coprosocconyugale") != 0, coproA = n(f, "coprosocconyugala") != 0;
    f.close();

    qv::ui::Grid *gi = u->grdInmuebles;
    vaciaGrid(gi);
    qv::db::Query &qi = qry->FacNotariosInm;
    abre(qi);
    for (int r = 1; !qi.eof(); qi.next()) {
        // vaciaGrid left row 1 blank, so the first property uses it and rows are added from the
        // second on. A row added this way needs its own check box, or it could not be ticked for
        // removal.
        if (r >= gi->rowCount()) {
            gi->addRow();
            gi->addCheckBox(0, r, false);
        }
        const QString cve = t(qi, "tipoinmueble"), pais = t(qi, "pais");
        // The invoice keeps codes, and the names are looked up by position in the hidden lists. A
        // code no longer in the list is shown as it is, so the row never loses it.
        const int it = cbxCveTipoInmueble.indexOf(cve), ip = cbxCvePaisSAT.indexOf(pais);
        gi->setRow(r,
                   {QString::number(r), it >= 0 ? cbxTipoInmueble.item(it) : cve, t(qi, "calle"), t(qi, "numexterior"),
                    t(qi, "numinterior"), t(qi, "colonia"), t(qi, "localidad"), t(qi, "referencia"), t(qi, "municipio"),
                    t(qi, "descripcion"), ip >= 0 ? cbxNomPaisSAT.item(ip) : pais, t(qi, "codigopostal"), cve,
                    t(qi, "identidadsat"), t(qi, "clave"), pais, t(qi, "idfacturanotarioinmueble")},
                   1);
        ++r;
    }
    qi.close();

    // One side of the sale, sellers or buyers, with all that the loop below needs to fill it; the
    // name of the id column is part of it because it differs between the two queries.
    struct Lado {
        QCheckBox *copro;
        bool marcado;
        qv::db::Query *q;
        qv::ui::Grid *grid;
        QLineEdit *nombre, *paterno, *materno, *rfc, *curp;
        const char *id;
    };
    const Lado lados[] = {
        {u->chkCoproSocConyugalE, coproE, &qry->FacNotariosEnaj, u->grdEnajenantes, u->edtNomEnajenante,
         u->edtApPaternoEnaj, u->edtApMaternoEnaj, u->edtRFCEnaj, u->edtCURPEnaj, "idfacturanotarioenajenante"},
        {u->chkCoproSocConyugalA, coproA, &qry->FacNotariosAdq, u->grdAdquirientes, u->edtNomAdquiriente,
         u->edtApPaternoAdq, u->edtApMaternoAdq, u->edtRFCAdquiriente, u->edtCURPAdquiriente,
         "idfacturanotarioadquiriente"},
    };
    for (const Lado &l : lados) {
        // The box is set first and its handler called afterwards, because the handler reads the
        // box to decide what is shown.
        l.copro->setChecked(l.marcado);
        if (l.copro == u->chkCoproSocConyugalE)
            chkCoproSocConyugalEClick();
        else
            chkCoproSocConyugalAClick();
        vaciaGrid(l.grid);
        qv::db::Query &q = *l.q;
        abre(q);
        for (int r = 1; !q.eof(); q.next(), ++r) {
            // Without common ownership the first record goes to the capture fields and the loop
            // ends there; the grid, which is hidden, stays blank.
            if (!l.marcado) {
                l.nombre->setText(t(q, "nombre"));
                l.paterno->setText(t(q, "appaterno"));
                l.materno->setText(t(q, "apmaterno"));
                l.rfc->setText(t(q, "rfc"));
                l.curp->setText(t(q, "curp"));
                break;
            }
            if (r >= l.grid->rowCount()) {
                l.grid->addRow();
                l.grid->addCheckBox(0, r, false);
            }
            // The id of the record goes into the last cell, which tells a saved person from one
            // typed now, whose cell is empty.
            l.grid->setRow(r,
                           {QString::number(r), t(q, "nombre"), t(q, "appaterno"), t(q, "apmaterno"), t(q, "rfc"),
                            t(q, "curp"), conMascara(q.field(QStringLiteral("porcentaje")).asCurrency()), t(q, l.id)},
                           1);
        }
        q.close();
    }
    // The notary came with its id, so the button offers to modify it, as after a pick from the
    // catalogue.
    u->stxRegNotario->setText(QStringLiteral("Registrado"));
    u->btnGuardarNotario->setText(QStringLiteral("Modificar"));
}
