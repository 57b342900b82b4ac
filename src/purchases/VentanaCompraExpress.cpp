/*
 * Captures supplier invoices in quick succession, typed or read from CFDI files, and saves them in
 * bulk under one journal entry. The flag moral_ selects between the legal-person and the
 * natural-person behaviour. Captura is the invoice in the strip, Filas holds the rows of the grid
 * in the same order, and DesdeXML and CapturaManual decide whether and how Calcular works out the
 * amounts. Data goes from the strip through Calcular and ValidarCaptura into Filas, and from there
 * to GuardaCompraExpress. Conecta must receive the controls before any other method runs.
 */
#include "purchases/VentanaCompraExpress.h"

#include "accounting/polizas/CalculoGasto.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "parties/TfrmAltaProveedores.h"
#include "parties/TfrmBusquedaProveedores.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ExcelExport.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <utility>

using qv::Currency;

namespace {

const QString kProveedorExpress = QStringLiteral("Proveedor");

// An amount edit: blank is 0; what is not a number yet reads 0 while the
// clerk types (the exit of the edit refuses it).
Currency importeExpress(const QLineEdit *e) {
    qv::LecturaTolerante tolerante;
    return qv::importeDeTexto(e->text());
}
// With vacioSiCero, zero or less leaves the edit blank. The difference matters on the way back:
// Calcular tells a blank retention from a typed 0.
void muestraImporteExpress(QLineEdit *e, Currency v, bool vacioSiCero = false) {
    e->setText(vacioSiCero && v <= Currency() ? QString() : qv::conMascara(v));
}
bool esSiExpress(const QString &t) {
    return t.trimmed() == QStringLiteral("Sí") || t.trimmed() == QStringLiteral("Si");
}
// Text that is not a real day, such as 31/02/2024 or a blank, becomes 01/01/1900, which
// ValidarCaptura takes as a missing date.
QDate fechaExpress(const QLineEdit *e) {
    const QString t = e->text().trimmed();
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : QDate(1900, 1, 1);
}

}  // namespace

VentanaCompraExpress::VentanaCompraExpress(QWidget *parent, bool moral)
    : QWidget(parent, Qt::Window), moral_(moral), lector_(moral) {
    setAttribute(Qt::WA_DeleteOnClose);
}

// Keeps the controls, wires them and then runs FormCreate, which needs c_ already filled. It is
// meant to run once per window: a second call would connect every handler twice.
void VentanaCompraExpress::Conecta(const Controles &c) {
    c_ = c;
    connect(c.cbxOperacion, &QComboBox::activated, this, [this] {
        // Must come before the rest, because FiltroCuentas and TipoProveedor, read below, decide
        // which expense groups and suppliers are listed.
        TipoDeOperacion(c_.cbxOperacion->currentText().trimmed().toUpper());
        // The expense groups and suppliers of the operation.
        QStringList nombres{QStringLiteral("[Seleccione]")}, ids{QStringLiteral("0")};
        if (!FiltroCuentas.isEmpty()) {
            qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                            QStringLiteral("SELECT idcuentacontable, nomcuentacontable FROM vista_cuentas_contables "
                                           "WHERE idempresa = :e AND esctamayor = 1 AND esctatitulo = 0 AND %1 = 1 "
                                           "ORDER BY nomcuentacontable")
                                .arg(FiltroCuentas));
            q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
            for (q.open(); !q.eof(); q.next()) {
                nombres << q.field(QStringLiteral("nomcuentacontable")).asString();
                ids << q.field(QStringLiteral("idcuentacontable")).asString();
            }
        }
        // Names and ids are parallel lists that both start with a placeholder, so index 0 means no
        // group and the same index reads both.
        qv::ui::Lista(c_.cbxTipoCtasGastos).assign(nombres);
        cbxIDCtaMayorGastos.assign(ids);
        // A single group is chosen for the clerk.
        c_.cbxTipoCtasGastos->setCurrentIndex(nombres.size() == 2 ? 1 : 0);
        // setCurrentIndex does not emit activated, which answers only to the user, so each handler
        // is called by hand after the code moves a list.
        cbxTipoCtasGastosChange();
        qv::ui::Lista nomProv(c_.cbxNomProveedor), numProv(c_.cbxNumProveedor);
        // Fills the supplier lists together. The index in the name list is the key to the others,
        // so an item may be added or removed only in all of them at once.
        func->LlenaProveedores(nomProv, numProv, cbxRFCProveedor, cbxIDProveedor, cbxIDCtaProv, cbxMonProveedor,
                               cbxTipoProv, cbxIDCtaAntProv, cbxIDCtaFlucProv, cbxIDCtaProvDlls, cbxRegimenProv,
                               TipoProveedor, 0);
        c_.cbxNomProveedor->setCurrentIndex(0);
        cbxNomProveedorChange();
        // This window lists the whole period of the supplier type, in place of the invoices of a
        // single entry.
        if (moral_) CargarFacturasPeriodo();
    });
    connect(c.edtEjercicio, &QLineEdit::editingFinished, this, [this] { edtEjercicioExit(); });
    connect(c.edtMes, &QLineEdit::editingFinished, this, [this] { edtMesExit(); });
    connect(c.edtNumPoliza, &QLineEdit::editingFinished, this, [this] { edtNumPolizaExit(); });
    connect(c.cbxTipoCtasGastos, &QComboBox::activated, this, [this] { cbxTipoCtasGastosChange(); });
    connect(c.cbxTipoGasto, &QComboBox::activated, this, [this] { cbxTipoGastoChange(); });
    connect(c.cbxNomProveedor, &QComboBox::activated, this, [this] { cbxNomProveedorChange(); });
    connect(c.cbxNumProveedor, &QComboBox::activated, this, [this](int i) {
        c_.cbxNomProveedor->setCurrentIndex(i);
        cbxNomProveedorChange();
    });
    connect(c.cbxTipoMoneda, &QComboBox::activated, this, [this] { cbxTipoMonedaChange(); });
    connect(c.cbxTieneIVA, &QComboBox::activated, this, [this] {
        // Answering yes proposes 16 when the list has it; otherwise the rate already selected
        // stays.
        if (esSiExpress(c_.cbxTieneIVA->currentText())) {
            const int i = c_.cbxPorcIVA->findText(QStringLiteral("16"));
            if (i >= 0) c_.cbxPorcIVA->setCurrentIndex(i);
        }
        // The amounts no longer stand as read from a document, so from here on adding the invoice
        // recalculates them.
        DesdeXML = false;
        Calcular();
    });
    connect(c.cbxPorcIVA, &QComboBox::activated, this, [this] {
        DesdeXML = false;
        Calcular();
    });
    connect(c.edtNumFactura, &QLineEdit::editingFinished, this, [this] { edtNumFacturaExit(); });
    // Amounts: a typed subtotal, discount, IVA or retention switches to the
    // typed-amounts rules; the total never does, nor the subtotal of a goods
    // supplier for the companies keyed "VARENA" or "RUZUVAZIVI".
    for (QLineEdit *e : {c.edtSubtotal, c.edtDescto, c.edtIVA, c.edtRetIVA, c.edtRetISR, c.edtIEPS, c.edtTotal}) {
        // textEdited fires for typing and not for setText, so the amounts Calcular writes back do
        // not switch on CapturaManual.
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            DesdeXML = false;
            const QString clave = dbmAdministrativo->ClaveEmpresa.toUpper();
            const bool subtotalSinCaptura = e == c_.edtSubtotal && TipoProveedor.trimmed() == u"Bienes" &&
                                            (clave == u"VARENA" || clave == u"RUZUVAZIVI");
            if (e != c_.edtTotal && !subtotalSinCaptura) CapturaManual = true;
        });
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // editingFinished also arrives when the focus merely passes through. Without this
            // test, leaving an untouched edit would run the calculation again.
            if (!e->isModified()) return;
            e->setModified(false);
            // Letters are refused, never read as 0.
            try {
                (void)qv::ui::importeDe(e);
            } catch (const qv::ui::CampoNoNumerico &x) {
                qv::ui::message(x.message());
                e->setFocus();
                return;
            }
            Calcular();
        });
    }
    connect(c.btnAgregar, &QPushButton::clicked, this, [this] { btnAgregarClick(); });
    connect(c.btnLimpiarCap, &QPushButton::clicked, this, [this] {
        LimpiarCaptura();
        c_.edtNumFactura->setFocus();
    });
    connect(c.btnSelCFDI, &QPushButton::clicked, this, [this] { btnSelCFDIClick(); });
    connect(c.btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(c.btnEliminarSel, &QPushButton::clicked, this, [this] { btnEliminarSelClick(); });
    connect(c.btnEnviarXLS, &QPushButton::clicked, this, [this] { btnEnviarXLSClick(); });
    connect(c.btnCatalogoProv, &QPushButton::clicked, this, [this] { btnCatalogoProvClick(); });
    connect(c.btnAltaProv, &QPushButton::clicked, this, [this] { btnAltaProvClick(); });
    connect(c.btnSalida, &QPushButton::clicked, this, &QWidget::close);
    c.btnHelp->setEnabled(false);
    c.btnHelp->setToolTip(QStringLiteral("Esta opción aún no está disponible en esta ventana"));

    // Enter moves along the capture to the first candidate that can take
    // the focus.
    using qv::ui::onEnter;
    auto pasa = [](std::initializer_list<QWidget *> siguientes) {
        for (QWidget *w : siguientes)
            if (w->isVisible() && w->isEnabled()) {
                w->setFocus();
                return;
            }
    };
    // The Enter handlers copy c, since the reference passed to Conecta may be gone when a key is
    // pressed.
    onEnter(c.cbxOperacion, [c, pasa] { pasa({c.edtEjercicio}); });
    onEnter(c.edtEjercicio, [this, c, pasa] {
        edtEjercicioExit();
        if (func->ValidaEjercicio(Ejercicio))
            pasa({c.edtMes});
        else
            qv::ui::message(func->MensajeError);
    });
    onEnter(c.edtMes, [this, c, pasa] {
        edtMesExit();
        pasa({c.cbxTipoCtasGastos, c.edtNumFactura});
    });
    onEnter(c.edtNumPoliza, [this, c, pasa] {
        edtNumPolizaExit();
        pasa({c.cbxTipoCtasGastos, c.edtNumFactura});
    });
    onEnter(c.cbxTipoCtasGastos, [this, c, pasa] {
        cbxTipoCtasGastosChange();
        pasa({c.edtNumFactura});
    });
    onEnter(c.edtNumFactura, [c, pasa] { pasa({c.edtFechaFac}); });
    onEnter(c.edtFechaFac, [c, pasa] { pasa({c.cbxNumProveedor}); });
    onEnter(c.cbxNumProveedor, [this, c, pasa] {
        // A typed number does not select its item by itself. The first item with the same text
        // moves both supplier lists; without a match they stay where they were, and if that leaves
        // no supplier chosen the focus goes to the names.
        const QString typed = c.cbxNumProveedor->currentText().trimmed();
        for (int i = 0; i < c.cbxNumProveedor->count(); ++i)
            if (c.cbxNumProveedor->itemText(i).trimmed() == typed) {
                c.cbxNumProveedor->setCurrentIndex(i);
                c.cbxNomProveedor->setCurrentIndex(i);
                break;
            }
        cbxNomProveedorChange();
        if (Captura.idProveedor <= 0)
            pasa({c.cbxNomProveedor});
        else
            pasa({c.cbxTipoGasto, c.cbxTieneIVA, c.edtSubtotal});
    });
    onEnter(c.cbxNomProveedor, [c, pasa] { pasa({c.cbxTipoGasto, c.cbxTieneIVA, c.edtSubtotal}); });
    // An expense without IEPS, or an exempt one, needs just the total, from which the rest is
    // worked out; one with IEPS also needs its IVA, so that comes first.
    onEnter(c.cbxTipoGasto,
            [this, c, pasa] { pasa({(!Captura.tieneIEPS || Captura.exenta) ? c.edtTotal : c.edtIVA}); });
    onEnter(c.cbxTieneIVA, [this, c, pasa] { pasa({c.cbxPorcIVA, Captura.tieneIEPS ? c.edtIVA : c.edtSubtotal}); });
    onEnter(c.cbxPorcIVA, [this, c, pasa] { pasa({Captura.tieneIEPS ? c.edtIVA : c.edtTotal}); });
    onEnter(c.edtSubtotal, [c, pasa] { pasa({c.edtIVA}); });
    onEnter(c.edtDescto, [c, pasa] { pasa({c.edtIVA}); });
    onEnter(c.edtIVA, [this, c, pasa] { pasa({Captura.tieneIEPS ? c.edtTotal : c.edtRetIVA}); });
    onEnter(c.edtRetIVA, [c, pasa] { pasa({c.edtRetISR}); });
    onEnter(c.edtRetISR, [c, pasa] { pasa({c.edtTotal}); });
    onEnter(c.edtIEPS, [c, pasa] { pasa({c.edtTotal}); });
    onEnter(c.edtTotal, [c, pasa] { pasa({c.btnAgregar}); });
    qv::ui::enterClicks(c.btnAgregar);
    qv::ui::enterClicks(c.btnGuardar);
    qv::ui::enterClicks(c.btnSalida);
    FormCreate();
}

// --- Creation, showing, closing --------------------------------------------------

void VentanaCompraExpress::FormCreate() {
    IDTipoPoliza = func->IDTipoPolizaPorTipo(QStringLiteral("Prov"));
    c_.cbxOperacion->addItems(Operaciones());
    c_.cbxTieneIVA->addItems({QStringLiteral("Sí"), QStringLiteral("No")});
    qv::ui::Lista tasas(c_.cbxPorcIVA);
    func->LlenaNomCuentaFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")), tasas);
    // Index 0 has to be blank because the code reads it as no rate chosen: exempt expenses select
    // it and TasaElegida refuses it. The blank is added only if the list does not already start
    // with one.
    if (c_.cbxPorcIVA->count() == 0 || !c_.cbxPorcIVA->itemText(0).trimmed().isEmpty())
        c_.cbxPorcIVA->insertItem(0, QString());
    c_.cbxTipoMoneda->addItems(Monedas());
    // Looked up once and kept; ValidarCaptura refuses an invoice with IEPS while this id is
    // missing.
    IDSubCtaIEPS = func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IEPS POR ACREDITAR")),
                                               QStringLiteral("IEPS"));
    c_.grid->setColumnCount(int(Columnas().size()));
    c_.grid->setHorizontalHeaderLabels(Columnas());
    c_.grid->setColumnWidth(0, 25);
    c_.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void VentanaCompraExpress::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void VentanaCompraExpress::FormShow() {
    IDMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    if (IDMoneda <= 0)
        qv::ui::message(QStringLiteral("No está seleccionado el tipo de moneda, consulte con su Administrador"));
    const QDate hoy = func->Reloj ? func->Reloj() : QDate::currentDate();
    c_.edtEjercicio->setText(QString::number(hoy.year()));
    c_.edtMes->setText(QString::number(hoy.month()));
    // Sets Ejercicio, Mes and the journal entry from the texts just written. It must precede the
    // operation's handler below, which may list the invoices of that period.
    edtMesExit();
    c_.cbxTipoMoneda->setCurrentIndex(0);
    cbxTipoMonedaChange();
    c_.cbxOperacion->setCurrentIndex(moral_ ? 1 : 0);
    // Emitted by hand so that opening the window follows the same path as a choice by the clerk:
    // operation, groups, suppliers and, for legal persons, the period's invoices, which replace
    // those of the entry loaded above.
    emit c_.cbxOperacion->activated(c_.cbxOperacion->currentIndex());
    LimpiarCaptura();
    c_.cbxOperacion->setFocus();
}

bool VentanaCompraExpress::HayPendientes() const {
    // An unsaved row counts as pending if it has a total, or if it has both an invoice number and
    // a supplier.
    for (const FilaCompraExpress &f : Filas)
        if (!f.guardada() && (f.total > Currency() || (!f.numFacturaTexto.isEmpty() && f.idProveedor > 0))) return true;
    return false;
}

void VentanaCompraExpress::closeEvent(QCloseEvent *event) {
    // The legal-person window drops unsaved rows without asking.
    if (!moral_ && HayPendientes() &&
        qv::ui::confirmYesNoCancel(QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?")) !=
            qv::ui::Answer::Yes) {
        // Ignoring the event keeps the window open. Cancel and No both end up here, since only Yes
        // lets it close.
        event->ignore();
        c_.btnGuardar->setFocus();
        return;
    }
    QWidget::closeEvent(event);
}

// --- Journal entry ---------------------------------------------------------------

void VentanaCompraExpress::edtEjercicioExit() {
    int ejercicio = 0;
    if (!qv::ui::enteroDe(c_.edtEjercicio, ejercicio)) return c_.edtEjercicio->setFocus();
    Ejercicio = ejercicio;
    PorcIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), Ejercicio);
    int mes = 0;
    const bool m = qv::ui::esEnteroEn(c_.edtMes, mes);
    // The entry is reloaded only when the month is already valid, so changing the year while the
    // month is still blank brings up no message about the date.
    if (m && mes >= 1 && mes <= 12) edtMesExit();
}

void VentanaCompraExpress::edtMesExit() {
    int ejercicio = 0, mes = 0;
    const bool a = qv::ui::esEnteroEn(c_.edtEjercicio, ejercicio), m = qv::ui::esEnteroEn(c_.edtMes, mes);
    Ejercicio = a ? ejercicio : 0;
    Mes = m ? mes : 0;
    // An impossible period leaves the entry, its date and the grid as they were; only Ejercicio
    // and Mes have taken the new values.
    if (Mes < 1 || Mes > 12 || Ejercicio <= 0) {
        qv::ui::message(
            QStringLiteral("'%1/%2' no es una fecha válida").arg(c_.edtMes->text(), c_.edtEjercicio->text()));
        return;
    }
    c_.edtNomMes->setText(func->NombreMes(Mes));
    PorcIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), Ejercicio);
    // Entries are dated on the last day of the month. For 2/2024 this goes from 1 February to 1
    // March and back one day, to 29 February, so leap years need no special case.
    FechaPoliza = QDate(Ejercicio, Mes, 1).addMonths(1).addDays(-1);
    c_.edtFechaPol->setText(FechaPoliza.toString(QStringLiteral("dd/MM/yyyy")));
    MuestraPoliza(func->UltimoNumPoliza(Ejercicio, Mes, QStringLiteral("Prov")));
}

void VentanaCompraExpress::edtNumPolizaExit() {
    int n = 0;
    if (!qv::ui::enteroDe(c_.edtNumPoliza, n)) return c_.edtNumPoliza->setFocus();
    if (Mes < 1 || Mes > 12) return;
    // Zero or a negative number asks for the month's last entry instead of a given one.
    MuestraPoliza(n > 0 ? n : func->UltimoNumPoliza(Ejercicio, Mes, QStringLiteral("Prov")));
}

void VentanaCompraExpress::MuestraPoliza(int numPoliza) {
    // The month's last purchases entry (1 in a month without one).  An entry
    // that does not exist yet is created by the first save, inside its unit
    // of work, so merely looking at a month writes nothing.
    NumPoliza = std::max(1, numPoliza);
    c_.edtNumPoliza->setText(QString::number(NumPoliza));
    // An entry not stored yet yields no positive id. The grid is then left empty, and
    // btnGuardarClick passes the id on as it is.
    IDPoliza = func->IDPoliza(Ejercicio, Mes, IDTipoPoliza, NumPoliza);
    CargarFacturasPoliza(IDPoliza);
}

void VentanaCompraExpress::CargarFacturasPoliza(int idPoliza) {
    // The grid is replaced as a whole, so rows not saved yet are dropped when the entry changes.
    Filas.clear();
    if (idPoliza > 0) {
        // The filter and the callback are a pair: each placeholder named in the text is bound in
        // the callback under the same condition. The :t filter exists only for legal persons, and
        // so does its bind.
        CargarFacturas(QStringLiteral("fac.idpoliza = :p") +
                           (moral_ ? QStringLiteral(" AND fac.tipoproveedor = :t") : QString()) +
                           QStringLiteral(" ORDER BY fac.idfactura"),
                       [&](qv::db::Query &q) {
                           q.bind(QStringLiteral("p"), idPoliza);
                           if (moral_) q.bind(QStringLiteral("t"), TipoProveedor);
                       });
    }
    MuestraFilas();
}

void VentanaCompraExpress::CargarFacturasPeriodo() {
    // Without a supplier type the filter below would have nothing to match, so the clerk is sent
    // back to the operation.
    if (TipoProveedor.isEmpty()) {
        qv::ui::message(QStringLiteral("Debe seleccionar el tipo de proveedor"));
        c_.cbxOperacion->setFocus();
        return;
    }
    Filas.clear();
    // The period's invoices of the supplier type in the window's currency,
    // by supplier and number, whatever entry holds them.
    CargarFacturas(QStringLiteral("fac.idempresa = :e AND fac.idsucursal = :s AND fac.ejercicio = :a AND fac.mes = "
                                  ":m AND fac.tipoproveedor = :t AND fac.idmonedaprov = :mo ORDER BY "
                                  "fac.numproveedor, fac.numfactura"),
                   [&](qv::db::Query &q) {
                       q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
                       q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
                       q.bind(QStringLiteral("a"), Ejercicio);
                       q.bind(QStringLiteral("m"), Mes);
                       q.bind(QStringLiteral("t"), TipoProveedor);
                       q.bind(QStringLiteral("mo"), IDMoneda);
                   });
    MuestraFilas();
}

void VentanaCompraExpress::CargarFacturas(const QString &filtro, const std::function<void(qv::db::Query &)> &liga) {
    // One query for the list, the expense of each invoice included.
    const QString sql = QStringLiteral(
        "SELECT fac.idfactura, fac.fechafactura, fac.serie, fac.numfactura, fac.numproveedor, fac.nomproveedor, "
        "fac.subtotal, fac.importedescto, fac.iva, fac.retiva, fac.retisr, fac.ieps, fac.totalpagar, fac.uuid, "
        "fac.porcentajeiva, fac.idproveedor, fac.rfcproveedor, "
        "(SELECT d.nomcuentacontable FROM vista_facturas_detalles d WHERE d.idfactura = fac.idfactura AND "
        "d.idcuentacontable <> :gas ORDER BY d.idfacturadetalle LIMIT 1) AS gasto "
        "FROM vista_facturas_datos_principales fac WHERE fac.tipofactura = 'Proveedor' AND ");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql + filtro);
    liga(q);
    // The subquery names the expense by the first detail that is not on this account. An invoice
    // split between gasoline and its exempt part therefore shows the main expense, not the exempt
    // line.
    q.bind(QStringLiteral("gas"),
           func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS")),
                                       QStringLiteral("Gasolina y aceites Exenta")));
    for (q.open(); !q.eof(); q.next()) {
        FilaCompraExpress f;
        auto cur = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asCurrency(); };
        f.idFactura = q.field(QStringLiteral("idfactura")).asInteger();
        f.fecha = q.field(QStringLiteral("fechafactura")).asDate();
        f.serie = q.field(QStringLiteral("serie")).asString().trimmed();
        f.numFactura = q.field(QStringLiteral("numfactura")).asInt64();
        // Rebuilds the number as one text: series A and number 123 give A123.
        f.numFacturaTexto = f.serie + QString::number(f.numFactura);
        f.numProveedor = q.field(QStringLiteral("numproveedor")).asInteger();
        f.nomProveedor = q.field(QStringLiteral("nomproveedor")).asString();
        f.idProveedor = q.field(QStringLiteral("idproveedor")).asInteger();
        f.rfcProveedor = q.field(QStringLiteral("rfcproveedor")).asString();
        f.nomGasto = q.field(QStringLiteral("gasto")).asString();
        f.subtotal = cur("subtotal");
        f.descuento = cur("importedescto");
        f.iva = cur("iva");
        f.retIVA = cur("retiva");
        f.retISR = cur("retisr");
        f.ieps = cur("ieps");
        f.total = cur("totalpagar");
        f.porcIVA = cur("porcentajeiva");
        f.uuid = q.field(QStringLiteral("uuid")).asString();
        // Derived from the stored IVA amount, not read from a column, the same rule
        // btnAgregarClick applies to new rows.
        f.tieneIVA = f.iva > Currency() ? QStringLiteral("Sí") : QStringLiteral("No");
        Filas << f;
    }
}

// --- Lists ---------------------------------------------------------------------------

void VentanaCompraExpress::cbxTipoCtasGastosChange() {
    const int i = c_.cbxTipoCtasGastos->currentIndex();
    IDCtaMayorGasto = i > 0 ? cbxIDCtaMayorGastos.item(i).toInt() : 0;
    // When the company charges IVA to the expense, the IVA account is a subaccount of the chosen
    // group itself; otherwise the id stays at 0 and CuentaIVA searches by rate.
    IDSubCtaIVAGasto = IDCtaMayorGasto > 0 && dbmAdministrativo->IVAAlGasto
                           ? func->IDSubCuentaPorNomFijo(IDCtaMayorGasto, QStringLiteral("IVA"))
                           : 0;
    qv::ui::Lista gastos(c_.cbxTipoGasto);
    // The name list and the hidden ones are filled together, so cbxTipoGastoChange can read them
    // all with one index.
    func->LlenaSubCuentasFiltro(IDCtaMayorGasto, gastos, cbxIDSubCta, cbxNumSubCta, cbxSubCtaNomFijo, cbxSubCtaExenta,
                                cbxSinRFC, FiltroCuentas);
    // A group with a single expense fixes it.
    c_.cbxTipoGasto->setCurrentIndex(c_.cbxTipoGasto->count() == 2 ? 1 : 0);
    cbxTipoGastoChange();
}

void VentanaCompraExpress::cbxTipoGastoChange() {
    const int i = c_.cbxTipoGasto->currentIndex();
    FilaCompraExpress &f = Captura;
    // Index 0 is the placeholder. Choosing it clears the account, its names and its flags, which
    // all hang on this id being positive.
    f.idCuentaGasto = i > 0 ? cbxIDSubCta.item(i).toInt() : 0;
    f.nomGasto = f.idCuentaGasto > 0 ? c_.cbxTipoGasto->itemText(i) : QString();
    f.nomFijoGasto = f.idCuentaGasto > 0 ? cbxSubCtaNomFijo.item(i) : QString();
    const QString exenta = f.idCuentaGasto > 0 ? cbxSubCtaExenta.item(i) : QString();
    // The flag arrives as text, and 1, -1 or true in any letter case all count as exempt.
    f.exenta = exenta == QStringLiteral("1") || exenta == QStringLiteral("-1") ||
               exenta.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    f.tieneIEPS = f.idCuentaGasto > 0 && func->TieneIEPS(f.idCuentaGasto);
    f.parteExenta = f.idCuentaGasto > 0 && func->TieneParteExenta(f.idCuentaGasto);
    if (f.idCuentaGasto > 0) {
        // Exempt and non-deductible expenses go to "No" with the blank rate. The others go to "Sí"
        // with the rate of the year: a PorcIVAAnual of 16 looks for the item "16", and if the list
        // lacks it the rate chosen before stays.
        if (f.nomFijoGasto.trimmed().toUpper() == QStringLiteral("GASTOS NO DEDUCIBLES") || f.exenta) {
            c_.cbxTieneIVA->setCurrentIndex(1);
            c_.cbxPorcIVA->setCurrentIndex(0);
        } else {
            c_.cbxTieneIVA->setCurrentIndex(0);
            const int t = c_.cbxPorcIVA->findText(PorcIVAAnual.toString(0));
            if (t >= 0) c_.cbxPorcIVA->setCurrentIndex(t);
        }
    }
    c_.cbxTipoGasto->setToolTip(f.nomGasto);
    DesdeXML = false;
    Calcular();
}

void VentanaCompraExpress::cbxNomProveedorChange() {
    const int i = c_.cbxNomProveedor->currentIndex();
    FilaCompraExpress &f = Captura;
    f.idProveedor = i > 0 ? cbxIDProveedor.item(i).toInt() : 0;
    if (f.idProveedor <= 0) {
        // Without a supplier nothing of the previous one may remain, because Calcular and
        // ValidarCaptura read these fields directly. Both lists return to their placeholder.
        f.numProveedor = f.idCtaProveedor = f.idCtaProveedorDlls = f.idCtaFluctuacion = f.idRFC = 0;
        f.nomProveedor.clear();
        f.rfcProveedor.clear();
        f.monedaProveedor.clear();
        TipoPersonaProveedor.clear();
        RegimenProveedor.clear();
        if (c_.cbxNumProveedor->count()) c_.cbxNumProveedor->setCurrentIndex(0);
    } else {
        c_.cbxNumProveedor->setCurrentIndex(i);
        f.numProveedor = c_.cbxNumProveedor->itemText(i).trimmed().toInt();
        f.nomProveedor = c_.cbxNomProveedor->itemText(i);
        f.rfcProveedor = cbxRFCProveedor.item(i).trimmed();
        f.monedaProveedor = cbxMonProveedor.item(i).trimmed();
        f.idCtaProveedor = cbxIDCtaProv.item(i).toInt();
        f.idCtaProveedorDlls = cbxIDCtaProvDlls.item(i).toInt();
        f.idCtaFluctuacion = cbxIDCtaFlucProv.item(i).toInt();
        f.idRFC = func->BuscaRFC(f.rfcProveedor);
        // The RFC of a legal person has 12 characters and that of a natural person 13. Any other
        // length, a blank included, is treated here as a natural person.
        TipoPersonaProveedor = f.rfcProveedor.size() == 12 ? QStringLiteral("Moral") : QStringLiteral("Física");
        RegimenProveedor = cbxRegimenProv.item(i).trimmed();
    }
    c_.cbxNomProveedor->setToolTip(f.nomProveedor);
    if (moral_) {
        // The supplier's currency selects "Dlls" or "M.N."; the conversion item is never proposed,
        // the clerk has to choose it.
        c_.cbxTipoMoneda->setCurrentIndex(f.monedaProveedor == QStringLiteral("Dólares") ? 1 : 0);
        cbxTipoMonedaChange();
    }
    // The retentions depend on the kind of person and the tax regime of the supplier, so the
    // amounts are worked out again with the new one.
    Calcular();
}

void VentanaCompraExpress::cbxTipoMonedaChange() {
    const int i = c_.cbxTipoMoneda->currentIndex();
    // The legal-person list is "M.N.", "Dlls", "Convertir a Pesos"; the
    // natural-person one "Moneda Nacional", "Convertir de Dlls a Pesos",
    // whose second item converts a line typed in dollars to pesos.
    TipoMoneda = c_.cbxTipoMoneda->currentText().trimmed() == QStringLiteral("Dlls") ? QStringLiteral("Dólares")
                                                                                     : QStringLiteral("Pesos");
    // Converting and billing in dollars exclude each other. In the legal-person window index 1
    // keeps the line in dollars, while index 2 gives TipoMoneda "Pesos" with this flag on. In both
    // cases the exchange rate edit appears, as it does for any index above 0.
    ConvertirAPesos = moral_ ? i == 2 : i == 1;
    c_.edtTipoCambio->setVisible(i > 0);
    c_.lblTipoCambio->setVisible(i > 0);
    const QString total = QStringLiteral("Total(") + func->SimboloMoneda(TipoMoneda) + QLatin1Char(')');
    c_.lblTotal->setText(total);
    IDMoneda = func->IDMonedaPorTipo(TipoMoneda);
}

// --- The capture strip -------------------------------------------------------------

void VentanaCompraExpress::edtNumFacturaExit() {
    const QString t = c_.edtNumFactura->text().trimmed();
    // The series is what comes before the first digit; the number the
    // digits after it (the first ten).
    int i = 0;
    while (i < t.size() && !(t[i] >= u'0' && t[i] <= u'9')) ++i;
    // For "AB-00123-4" the series is "AB-" and the digits are 001234, which give the number 1234:
    // separators between digits are dropped and leading zeros are lost. The text as typed is kept
    // apart in numFacturaTexto.
    Captura.serie = t.left(i);
    QString digitos;
    for (int k = i; k < t.size(); ++k)
        if (t[k] >= u'0' && t[k] <= u'9') digitos += t[k];
    // Ten digits always fit the 64-bit number; without the cut a long text could overflow it and
    // read as 0.
    Captura.numFactura = digitos.left(10).toLongLong();
    Captura.numFacturaTexto = t;
    // The message appears only while the edit has the focus. ValidarCaptura also calls this method
    // and reports a missing number together with its other refusals.
    if (!t.isEmpty() && Captura.numFactura < 1 && c_.edtNumFactura->hasFocus())
        qv::ui::message(QStringLiteral("No se localizó en número en la factura. Fac(") + t + QStringLiteral("). "));
}

Currency VentanaCompraExpress::TasaElegida(bool avisa) const {
    // Returns 0 both when the invoice has no IVA and when no rate has been chosen; avisa decides
    // whether the second case is told to the clerk.
    if (!esSiExpress(c_.cbxTieneIVA->currentText())) return Currency();
    const QString t = c_.cbxPorcIVA->currentText().trimmed();
    if (c_.cbxPorcIVA->currentIndex() <= 0 || t.isEmpty()) {
        if (avisa) qv::ui::message(QStringLiteral("Debe seleccionar el porcentaje de IVA"));
        return Currency();
    }
    qv::LecturaTolerante tolerante;
    return qv::importeDeTexto(t);
}

int VentanaCompraExpress::CuentaIVA(Currency porcIVA) const {
    if (dbmAdministrativo->IVAAlGasto) return IDSubCtaIVAGasto;
    const int idMayor = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR"));
    // The subaccounts of recoverable IVA are found by a name made of the whole rate, so 16.00
    // looks for "16". If the major account is missing the result is 0, which ValidarCaptura
    // refuses for deductible expenses.
    return idMayor > 0 ? func->IDSubCuentaPorNomFijo(idMayor, porcIVA.truncated(0).toString(0)) : 0;
}

// Reads the strip, works out the missing amounts and writes the result to both Captura and the
// edits. It runs after nearly every change in the strip, so it raises no message about a missing
// rate. When nothing can be calculated it returns early and leaves the amounts as they were.
void VentanaCompraExpress::Calcular() {
    FilaCompraExpress &f = Captura;
    const QString empresa = moral_ ? QStringLiteral("Moral") : dbmAdministrativo->TipoPersona.trimmed();
    // Who bills, who pays, the kind of expense and the regime together decide the retentions. They
    // are stored and shown in the labels even if no amount can be calculated yet.
    const RetencionesGasto r =
        CalculoGasto::RetencionesCompra(empresa, TipoPersonaProveedor, f.nomFijoGasto, RegimenProveedor, Currency(16));
    f.tieneRetencion = r.Tiene;
    f.porcRetIVA = r.PorcIVA;
    f.porcRetISR = r.PorcISR;
    c_.lblRetIVA->setText(r.PorcIVA > 0 ? QStringLiteral("(") + CalculoGasto::TextoPorcentaje(r.PorcIVA) +
                                              QStringLiteral(" %)Ret. IVA")
                                        : QStringLiteral("Ret. IVA"));
    c_.lblRetISR->setText(r.PorcISR > Currency()
                              ? QStringLiteral("(") + CalculoGasto::TextoPorcentaje(r.PorcISR.toDouble()) +
                                    QStringLiteral(" %)Ret. ISR")
                              : QStringLiteral("Ret. ISR"));
    f.tieneIVA = c_.cbxTieneIVA->currentText().trimmed();
    EntradaGasto e;
    e.Subtotal = importeExpress(c_.edtSubtotal);
    e.IVA = importeExpress(c_.edtIVA);
    e.RetIVA = importeExpress(c_.edtRetIVA);
    e.RetISR = importeExpress(c_.edtRetISR);
    e.IEPS = importeExpress(c_.edtIEPS);
    e.Total = importeExpress(c_.edtTotal);
    // A blank total differs from a total of 0, since the tolerant reading turns both into 0; the
    // flags keep that difference for the calculation.
    e.TotalVacio = c_.edtTotal->text().trimmed().isEmpty();
    e.RetIVAVacio = c_.edtRetIVA->text().trimmed().isEmpty();
    e.Tecleados = CapturaManual;
    e.ParteExenta = f.parteExenta;
    e.Gasolina = CalculoGasto::EsGasolina(f.nomFijoGasto);
    e.AjusteAcotado = true;
    e.Retenciones = r;
    // Gasoline takes the rate of the year whatever the lists say, unless the clerk typed the
    // amounts; any other expense uses the rate chosen, or 0 without one.
    e.PorcIVA = (e.Gasolina && !CapturaManual) ? PorcIVAAnual : TasaElegida(false);
    ImportesGasto s;
    // Expenses with IEPS other than gasoline are split by account once there is a total or typed
    // amounts; until then they go through the ordinary calculation.
    if (f.tieneIEPS && !e.Gasolina && (CapturaManual || !e.TotalVacio)) {
        // The database splits a total with IEPS for its account.
        Currency porcIEPS;
        QString error;
        s.Calculado = true;
        // A split that fails leaves the edits and the amounts in Captura untouched, and
        // CapturaManual stays on for the next attempt.
        if (!CalculoGasto::DesglosaIEPS(f.idCuentaGasto, e.PorcIVA, e.IVA, e.Total, s, porcIEPS, error)) {
            qv::ui::message(error);
            return;
        }
        s.IVA = e.IVA;
        // The split by account provides no retentions, so they are fixed at 0; IVA and total are
        // kept as they were entered.
        s.RetIVA = s.RetISR = Currency();
        s.Total = e.Total;
        f.porcIEPS = porcIEPS;
    } else {
        s = CalculoGasto::Calcula(e);
    }
    if (!s.Calculado) return;
    f.porcIVA = e.PorcIVA;
    f.subtotal = s.Subtotal;
    f.iva = s.IVA;
    f.retIVA = s.RetIVA;
    f.retISR = s.RetISR;
    f.ieps = s.IEPS;
    f.total = s.Total;
    f.descuento = importeExpress(c_.edtDescto);
    f.idCtaIVA = CuentaIVA(f.porcIVA);
    // What the edits show from here on is a result and no longer typing; the next key pressed in
    // an amount turns the flag on again, except in the cases excluded in Conecta.
    CapturaManual = false;
    muestraImporteExpress(c_.edtSubtotal, f.subtotal);
    muestraImporteExpress(c_.edtIVA, f.iva);
    // Retentions and IEPS at 0 are shown blank, so the next pass sees them as not entered and not
    // as a 0 the clerk insisted on.
    muestraImporteExpress(c_.edtRetIVA, f.retIVA, true);
    muestraImporteExpress(c_.edtRetISR, f.retISR, true);
    muestraImporteExpress(c_.edtIEPS, f.ieps, true);
    muestraImporteExpress(c_.edtTotal, f.total);
}

QString VentanaCompraExpress::ValidarCaptura() {
    QString m;
    QWidget *foco = nullptr;
    // Gathers every refusal in one text but remembers only the first control, so the clerk reads
    // the whole list and lands on the first thing to correct.
    auto falla = [&](const QString &texto, QWidget *w) {
        m += texto;
        if (!foco) foco = w;
    };
    // Reads the number again, since the values loaded into the strip by code do not trigger the
    // edit's own handler.
    edtNumFacturaExit();
    FilaCompraExpress &f = Captura;
    f.fecha = fechaExpress(c_.edtFechaFac);
    f.uuid = c_.edtUUID->text().trimmed();
    // An empty or impossible date is named as such, not as a year out of range.
    if (f.fecha <= QDate(1900, 1, 1))
        falla(QStringLiteral("Capture una fecha válida. "), c_.edtFechaFac);
    else if (!func->ValidaEjercicio(f.fecha.year()))
        falla(func->MensajeError, c_.edtFechaFac);
    {
        qv::LecturaTolerante tolerante;
        f.tipoCambio = qv::importeDeTexto(c_.edtTipoCambio->text());
    }
    // The rate is demanded both for a line kept in dollars and for one to be converted, although
    // the latter already has "Pesos" as its currency.
    if ((TipoMoneda != QStringLiteral("Pesos") || ConvertirAPesos) && f.tipoCambio <= Currency())
        falla(QStringLiteral("Debe capturar el tipo de cambio. "), c_.edtTipoCambio);
    if (f.total <= Currency()) falla(QStringLiteral("Capture correctamente el total de la factura. "), c_.edtTotal);
    if (f.numFactura < 1) falla(QStringLiteral("Capture el número de factura. "), c_.edtNumFactura);
    // A UUID of "0" stands for none and is not compared. Any other must be new both in the
    // database and among the rows of the grid, whether those are saved or not.
    if (!f.uuid.isEmpty() && f.uuid != QStringLiteral("0")) {
        if (func->IDFacturaPorUUID(kProveedorExpress, f.uuid) > 0)
            falla(QStringLiteral("Ya se encuenta registrado el documento con ese UUID. "), c_.edtUUID);
        for (const FilaCompraExpress &o : Filas)
            if (o.uuid.trimmed() == f.uuid) {
                falla(QStringLiteral("Ya se encuenta capturado un documento con ese UUID. "), c_.edtUUID);
                break;
            }
    }
    if (f.idProveedor <= 0) falla(QStringLiteral("Seleccione correctamente al proveedor. "), c_.cbxNomProveedor);
    if (f.idProveedor > 0 && f.idCtaProveedor <= 0)
        falla(QStringLiteral("No está seleccionada correctamente la cuenta del proveedor, consulte con su "
                             "Administrador. "),
              c_.cbxNomProveedor);
    if (f.idCuentaGasto <= 0) falla(QStringLiteral("Seleccione correctamente el tipo de gasto. "), c_.cbxTipoGasto);
    if (f.tieneIEPS && f.ieps > Currency() && IDSubCtaIEPS <= 0)
        falla(QStringLiteral("No se encuentra la cuenta para la Gasolina Exenta. "), c_.edtIEPS);
    if (c_.cbxTieneIVA->currentIndex() < 0) {
        falla(QStringLiteral("Seleccione si tiene iva. "), c_.cbxTieneIVA);
    } else if (!esSiExpress(c_.cbxTieneIVA->currentText())) {
        // The answer about IVA and its amount have to agree: "No" demands exactly 0, and "Sí" a
        // chosen rate and an amount above 0.
        if (f.iva != Currency()) falla(QStringLiteral("Debe estar en 0(cero) el total de IVA. "), c_.edtTotal);
    } else {
        if (c_.cbxPorcIVA->currentIndex() <= 0)
            falla(QStringLiteral("Seleccione el porcentaje de IVA. "), c_.cbxPorcIVA);
        if (f.iva <= Currency()) falla(QStringLiteral("El total de IVA no deber ser 0(cero). "), c_.edtTotal);
    }
    if (f.nomFijoGasto.trimmed().toUpper() != QStringLiteral("GASTOS NO DEDUCIBLES") && !f.exenta) {
        if (f.idRFC <= 0)
            falla(QStringLiteral("No está seleccionado correctamente el RFC del proveedor. "), c_.cbxNomProveedor);
        // A second attempt to find the account when IVA is charged to the expense, before the
        // missing account is refused.
        if (f.idCtaIVA <= 0 && dbmAdministrativo->IVAAlGasto && IDCtaMayorGasto > 0)
            f.idCtaIVA = func->IDSubCuentaPorNomFijo(IDCtaMayorGasto, QStringLiteral("IVA"));
        if (f.idCtaIVA <= 0)
            falla(QStringLiteral("No está seleccionado correctamente la subcuenta de IVA. "), c_.cbxPorcIVA);
    }
    // The amounts must match exactly, with no tolerance for cents. A subtotal of 1,000 less a
    // discount of 100, plus IVA of 144, gives 1,044; a total of 1,044.01 is refused. Gasoline is
    // left out of this check.
    if (!CalculoGasto::EsGasolina(f.nomFijoGasto) &&
        f.total != f.subtotal - f.descuento + f.iva + f.ieps - f.retISR - f.retIVA)
        falla(QStringLiteral("Las operaciones no concuerdan. "), c_.edtTotal);
    if (foco) foco->setFocus();
    return m;
}

void VentanaCompraExpress::btnAgregarClick() {
    // Amounts read from a document are kept as they came; recalculating could move a cent away
    // from what the supplier billed.
    if (!DesdeXML) Calcular();
    const QString m = ValidarCaptura();
    if (!m.isEmpty()) {
        qv::ui::message(m);
        return;
    }
    // Works on a copy, so a conversion that does not add up leaves the strip in its original
    // currency, ready to be corrected.
    FilaCompraExpress f = Captura;
    if (ConvertirAPesos && !f.APesos()) {
        qv::ui::message(QStringLiteral("Las operaciones no concuerdan al convertirlas a Pesos. "));
        c_.edtTotal->setFocus();
        return;
    }
    f.tipoMoneda = ConvertirAPesos ? QStringLiteral("Pesos") : TipoMoneda;
    f.tieneIVA = f.iva > Currency() ? QStringLiteral("Sí") : QStringLiteral("No");
    f.ejercicio = Ejercicio;
    f.mes = Mes;
    // The row has no stored invoice yet, whatever the strip held before.
    f.idFactura = 0;
    Filas << f;
    MuestraFilas();
    LimpiarCaptura();
    c_.edtNumFactura->setFocus();
}

void VentanaCompraExpress::LimpiarCaptura() {
    DesdeXML = false;
    CapturaManual = false;
    for (QLineEdit *e : {c_.edtUUID, c_.edtNumFactura, c_.edtFechaFac, c_.edtSubtotal, c_.edtDescto, c_.edtIVA,
                         c_.edtRetIVA, c_.edtRetISR, c_.edtIEPS, c_.edtTotal, c_.edtTipoCambio})
        e->clear();
    if (c_.cbxNomProveedor->count()) c_.cbxNomProveedor->setCurrentIndex(0);
    if (c_.cbxNumProveedor->count()) c_.cbxNumProveedor->setCurrentIndex(0);
    c_.cbxTieneIVA->setCurrentIndex(0);
    // The next invoice starts with IVA at the rate of the year, or with the blank rate if the list
    // does not have it.
    const int t = c_.cbxPorcIVA->findText(PorcIVAAnual.toString(0));
    c_.cbxPorcIVA->setCurrentIndex(t >= 0 ? t : 0);
    // The expense chosen stays for the next invoice.
    const FilaCompraExpress gasto = Captura;
    // The structure is renewed whole so that nothing of the last supplier or its amounts survives.
    // The expense fields are copied back because the expense lists on screen keep their selection,
    // and the two must agree.
    Captura = FilaCompraExpress();
    Captura.idCuentaGasto = gasto.idCuentaGasto;
    Captura.nomGasto = gasto.nomGasto;
    Captura.nomFijoGasto = gasto.nomFijoGasto;
    Captura.exenta = gasto.exenta;
    Captura.tieneIEPS = gasto.tieneIEPS;
    Captura.parteExenta = gasto.parteExenta;
    TipoPersonaProveedor.clear();
    RegimenProveedor.clear();
    c_.cbxTipoMoneda->setCurrentIndex(0);
    cbxTipoMonedaChange();
}

// Fills the controls only. The supplier and amount handlers are not called, as they would
// recalculate the document's amounts; the caller sets Captura itself afterwards.
void VentanaCompraExpress::MuestraCaptura(const FilaCompraExpress &f) {
    c_.edtNumFactura->setText(f.numFacturaTexto);
    c_.edtFechaFac->setText(f.fecha.toString(QStringLiteral("dd/MM/yyyy")));
    c_.edtUUID->setText(f.uuid);
    // A supplier missing from the lists gives -1, which the max below turns into the placeholder.
    const int i = f.idProveedor > 0 ? cbxIDProveedor.indexOf(QString::number(f.idProveedor)) : 0;
    c_.cbxNomProveedor->setCurrentIndex(std::max(i, 0));
    c_.cbxNumProveedor->setCurrentIndex(std::max(i, 0));
    c_.edtTipoCambio->clear();
    const bool dolares = f.tipoMoneda == QStringLiteral("Dólares");
    c_.cbxTipoMoneda->setCurrentIndex(dolares ? 1 : 0);
    // Written only for dollars, and after the currency is selected; otherwise the edit cleared
    // above stays empty.
    if (dolares) c_.edtTipoCambio->setText(f.tipoCambio.toString(4));
    cbxTipoMonedaChange();
    c_.cbxTieneIVA->setCurrentIndex(f.iva > Currency() ? 0 : 1);
    const int t = c_.cbxPorcIVA->findText(f.porcIVA.toString(0));
    if (t >= 0) c_.cbxPorcIVA->setCurrentIndex(t);
    muestraImporteExpress(c_.edtSubtotal, f.subtotal);
    muestraImporteExpress(c_.edtDescto, f.descuento);
    muestraImporteExpress(c_.edtIVA, f.iva);
    muestraImporteExpress(c_.edtRetIVA, f.retIVA);
    muestraImporteExpress(c_.edtRetISR, f.retISR);
    muestraImporteExpress(c_.edtIEPS, f.ieps);
    muestraImporteExpress(c_.edtTotal, f.total);
}

// --- CFDI import -------------------------------------------------------------------------

void VentanaCompraExpress::btnSelCFDIClick() {
    // Each imported row is stamped with the current year and month, so the import does not start
    // while either edit is blank.
    if (c_.edtEjercicio->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Capture un ejercicio válido"));
        return;
    }
    if (c_.edtMes->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Capture un mes válido"));
        return;
    }
    const QStringList archivos =
        ElegirXML ? ElegirXML()
                  : qv::ui::openFileNames(QString(), QString(), QStringLiteral("XML files (*.xml *.XML)"));
    if (!archivos.isEmpty()) ImportarCFDI(archivos);
}

void VentanaCompraExpress::ImportarCFDI(const QStringList &archivos) {
    // Every document read becomes a row of the grid with the expense chosen
    // in the strip; the strip shows the last one.  The refusals are told
    // together at the end, each with its file.
    QStringList avisos;
    QString anterior;
    FilaCompraExpress ultima;
    bool alguna = false;
    // A copy is needed because Captura is replaced at the end, while every row of the batch takes
    // its expense from the strip as it was at the start.
    const FilaCompraExpress gasto = Captura;
    lector_.Prepara();
    // Remembers the IVA account of each rate, keyed by its raw value, so a batch of invoices at
    // one rate searches for the account once.
    QHash<qint64, int> cuentasIVA;
    QSet<QString> uuids;
    // Starts with the UUIDs already on the grid and grows with each accepted row, which catches
    // repeats both against the grid and inside the batch.
    for (const FilaCompraExpress &o : Filas)
        if (!o.uuid.trimmed().isEmpty()) uuids.insert(o.uuid.trimmed());
    for (const QString &archivo : archivos) {
        const QFileInfo info(archivo);
        // The name is cut at its first dot, so F12.xml followed by F12.XML in the same folder is
        // read once. Only the file just before is compared, so the two must be consecutive in the
        // list.
        const QString base = info.absolutePath() + QLatin1Char('/') + info.fileName().section(QLatin1Char('.'), 0, 0);
        if (base == anterior) continue;
        anterior = base;
        FilaCompraExpress f;
        f.ejercicio = Ejercicio;
        f.mes = Mes;
        switch (lector_.Lee(archivo, dbmAdministrativo->RFCEmpresa, TipoProveedor, f)) {
            case LectorCompraExpress::NoCarga:
            // Inside this switch, continue moves on to the next file, so one document that cannot
            // be used does not stop the others.
            case LectorCompraExpress::Ignorada:
                avisos << lector_.Mensaje;
                continue;
            case LectorCompraExpress::Rechazada:
                avisos << info.fileName() + QStringLiteral(": ") + lector_.Mensaje;
                continue;
            case LectorCompraExpress::Leida:
                break;
        }
        f.idCuentaGasto = gasto.idCuentaGasto;
        f.nomGasto = gasto.nomGasto;
        f.nomFijoGasto = gasto.nomFijoGasto;
        f.exenta = gasto.exenta;
        f.tieneIEPS = gasto.tieneIEPS;
        f.parteExenta = gasto.parteExenta;
        if (f.idProveedor > 0) {
            const int i = cbxIDProveedor.indexOf(QString::number(f.idProveedor));
            // Completes the supplier from the window's lists. One that is not listed keeps what
            // the reader gave it; index 0 is the placeholder and does not count.
            if (i > 0) {
                f.nomProveedor = c_.cbxNomProveedor->itemText(i);
                f.idCtaProveedorDlls = cbxIDCtaProvDlls.item(i).toInt();
                f.idCtaFluctuacion = cbxIDCtaFlucProv.item(i).toInt();
                f.monedaProveedor = cbxMonProveedor.item(i).trimmed();
            }
        }
        // A document in dollars is taken in pesos at its own exchange rate,
        // unless the legal-person window has a dollar supplier for it.
        if (f.tipoMoneda == QStringLiteral("Dólares") && (!moral_ || f.monedaProveedor != QStringLiteral("Dólares"))) {
            // A conversion whose amounts no longer add up leaves the document out and adds it to
            // the notices.
            if (!f.APesos()) {
                avisos << info.fileName() + QStringLiteral(": Las operaciones no concuerdan al convertirlas a Pesos. ");
                continue;
            }
        }
        // Only an exempt expense without IVA goes on without an account; any other row gets the
        // one for its rate.
        if (f.iva > Currency() || !f.exenta) {
            auto c = cuentasIVA.constFind(f.porcIVA.raw());
            if (c == cuentasIVA.constEnd()) c = cuentasIVA.insert(f.porcIVA.raw(), CuentaIVA(f.porcIVA));
            f.idCtaIVA = *c;
        }
        // Checked last, so a document refused earlier does not reserve its UUID and block a later
        // good copy.
        if (!f.uuid.isEmpty() && uuids.contains(f.uuid)) {
            avisos << info.fileName() + QStringLiteral(": Ya se encuenta capturado un documento con ese UUID. ");
            continue;
        }
        if (!f.uuid.isEmpty()) uuids.insert(f.uuid);
        Filas << f;
        ultima = f;
        alguna = true;
    }
    if (alguna) {
        // The order matters: LimpiarCaptura resets Captura and DesdeXML, MuestraCaptura fills the
        // controls, and only then are both set. Setting them earlier would lose the document's
        // data and let the next add recalculate its amounts.
        LimpiarCaptura();
        MuestraCaptura(ultima);
        Captura = ultima;
        DesdeXML = true;
        MuestraFilas();
    }
    if (!avisos.isEmpty()) qv::ui::message(avisos.join(QLatin1Char('\n')));
}

// --- Grid --------------------------------------------------------------------------------

void VentanaCompraExpress::MuestraFilas() {
    QTableWidget *g = c_.grid;
    const QColor guardada(216, 228, 248);
    const int primera = PrimeraColumnaImporte();
    // The same rows shown again (a save marks them saved and numbers them)
    // keep their cells and change what differs; other rows are made anew.
    const int mismas = g->rowCount() == Filas.size() ? int(Filas.size()) : 0;
    if (mismas == 0) {
        // Going through 0 destroys the old items, so no cell of the previous list can be taken for
        // one of the new rows.
        g->setRowCount(0);
        g->setRowCount(int(Filas.size()));
    }
    for (int r = 0; r < Filas.size(); ++r) {
        const QStringList celdas = CeldasDeFila(Filas[r]);
        const QBrush fondo = Filas[r].guardada() ? QBrush(guardada) : QBrush();
        QTableWidgetItem *marca = r < mismas ? g->item(r, 0) : nullptr;
        if (!marca) {
            marca = new QTableWidgetItem;
            marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            g->setItem(r, 0, marca);
        }
        // Every redraw clears the tick marks, so a selection made for deletion does not pass to
        // other rows.
        marca->setCheckState(Qt::Unchecked);
        for (int c = 1; c < g->columnCount(); ++c) {
            QTableWidgetItem *i = r < mismas ? g->item(r, c) : nullptr;
            // Column 0 is the tick mark, so column c shows celdas[c - 1]: with 12 texts, columns 1
            // to 12 are filled. A column beyond them loses its old item, which must be deleted
            // here because takeItem hands over its ownership.
            if (c > celdas.size()) {
                if (i) delete g->takeItem(r, c);
                continue;
            }
            const bool nueva = !i;
            if (nueva) i = new QTableWidgetItem(celdas[c - 1]);
            // An amount is aligned to the right; the rest keep no alignment of their own.
            const int alineacion = c >= primera ? int(Qt::AlignRight | Qt::AlignVCenter) : 0;
            const Qt::ItemFlags banderas = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // Comparing before writing leaves equal cells alone, which avoids a change notice and
            // a repaint for each of them.
            if (i->text() != celdas[c - 1]) i->setText(celdas[c - 1]);
            if (i->background() != fondo) i->setBackground(fondo);
            if (i->flags() != banderas) i->setFlags(banderas);
            if (i->textAlignment() != alineacion && alineacion)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else if (i->textAlignment() != alineacion)
                i->setData(Qt::TextAlignmentRole, QVariant());
            // Only a new item is handed to the grid, once it is complete; a reused one already
            // belongs to it.
            if (nueva) g->setItem(r, c, i);
        }
    }
    MuestraTotales();
}

// --- Save, delete, workbook -----------------------------------------------------------

void VentanaCompraExpress::btnGuardarClick() {
    GuardaCompraExpress g;
    // Year, month and entry number as typed: a text that is no whole number
    // stops the save with its message, never reads as 0.
    int ejercicio = 0, mes = 0, numPoliza = 0;
    // The three texts are read into local variables first, so if one is refused the window's year,
    // month and entry number keep their values.
    for (const auto &[e, v] :
         {std::pair{c_.edtEjercicio, &ejercicio}, std::pair{c_.edtMes, &mes}, std::pair{c_.edtNumPoliza, &numPoliza}})
        if (!qv::ui::enteroDe(e, *v)) return e->setFocus();
    Ejercicio = ejercicio;
    Mes = mes;
    NumPoliza = numPoliza;
    g.Ejercicio = Ejercicio;
    g.Mes = Mes;
    g.NumPoliza = NumPoliza;
    g.IDPoliza = IDPoliza;
    g.IDTipoPoliza = IDTipoPoliza;
    g.FechaPoliza = FechaPoliza;
    g.TipoProveedor = TipoProveedor;
    g.Moral = moral_;
    g.TipoPersonaEmpresa = dbmAdministrativo->TipoPersona;
    // All rows are checked before the first is written, and a refusal here leaves the database as
    // it was.
    const QString m = g.Revisa(Filas);
    if (!m.isEmpty()) {
        qv::ui::message(m);
        return;
    }
    g.Guarda(Filas);
    // The save may have created the entry; keeping its id makes the next save use the same one.
    if (g.IDPoliza > 0) IDPoliza = g.IDPoliza;
    // Redrawn even when there is a message, so the rows that did get saved take their colour.
    MuestraFilas();
    if (!g.Mensaje.isEmpty())
        qv::ui::message(g.Mensaje);
    else
        qv::ui::message(QStringLiteral("Se registraron correctamente las facturas"));
}

void VentanaCompraExpress::btnEliminarSelClick() {
    QVector<int> marcadas;
    // Grid rows and Filas share their index, so the ticked positions are taken before anything is
    // removed.
    for (int r = 0; r < c_.grid->rowCount(); ++r)
        if (auto *i = c_.grid->item(r, 0); i && i->checkState() == Qt::Checked) marcadas << r;
    if (marcadas.isEmpty()) return;
    if (!qv::ui::confirm(QStringLiteral("Se eliminarán los facturas de proveedores seleccionadas, ¿Desea continuar?")))
        return;
    GuardaCompraExpress g;
    QStringList errores;
    QVector<FilaCompraExpress> quedan;
    // Builds a new list of the rows that stay, so positions do not shift while marcadas is
    // consulted. An unsaved row is simply left out, with no call to the database.
    for (int r = 0; r < Filas.size(); ++r) {
        if (!marcadas.contains(r)) {
            quedan << Filas[r];
            continue;
        }
        // A saved invoice the database refuses to delete stays in the grid.
        if (Filas[r].guardada() && !g.Elimina(Filas[r].idFactura)) {
            errores << g.Mensaje + QLatin1Char(' ') + Filas[r].numFacturaTexto + QStringLiteral(". ");
            quedan << Filas[r];
        }
    }
    Filas = quedan;
    MuestraFilas();
    if (!errores.isEmpty()) qv::ui::message(errores.join(QLatin1Char('\n')));
}

void VentanaCompraExpress::btnEnviarXLSClick() {
    LibroCompraExpress libro;
    libro.empresa = dbmAdministrativo->NombreCorto;
    libro.impresion = func->Reloj ? func->Reloj() : QDate::currentDate();
    libro.ejercicio = Ejercicio;
    libro.mes = Mes;
    libro.titulos = ColumnasLibro();
    for (const FilaCompraExpress &f : Filas) libro.filas << CeldasLibro(f);
    // The amounts start one column after the label of the totals, and both shift by two between
    // the windows; they have to follow the columns that ColumnasLibro and CeldasLibro produce.
    libro.primeraColumnaImporte = moral_ ? 6 : 8;
    libro.columnaEtiquetaTotales = moral_ ? 5 : 7;
    qv::sheet::guardaLibro(libro.NombreArchivo(), ElegirLibro, [&libro](const QString &a) { libro.Escribe(a); });
}

// --- Supplier dialogs -----------------------------------------------------------------

void VentanaCompraExpress::btnCatalogoProvClick() {
    auto *b = new TfrmBusquedaProveedores(this);
    b->Origen = moral_ ? QStringLiteral("Facturas-Proveedores-ExpressM") : QStringLiteral("FacProvExpressCFDI");
    b->TipoProveedor = TipoProveedor;
    b->IDMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    // show() returns at once, so nothing can be read from the dialog here; the supplier chosen
    // comes back later through RecibeProveedor.
    b->Receptor = this;
    b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE PROVEEDORES ") +
                      TipoProveedor.toUpper());
    b->setWindowModality(Qt::ApplicationModal);
    b->show();
}

void VentanaCompraExpress::btnAltaProvClick() {
    auto *a = new TfrmAltaProveedores(this);
    a->Origen = moral_ ? QStringLiteral("Facturas-Proveedores-ExpressM") : QStringLiteral("FacProvExpressCFDI");
    a->TipoProveedor = TipoProveedor;
    a->Receptor = this;
    a->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA DE PROVEEDORES"));
    a->setWindowModality(Qt::ApplicationModal);
    a->show();
}

void VentanaCompraExpress::RecibeProveedor(const ProveedorDevuelto &p) {
    // A dialog closed without a choice changes nothing in the strip.
    if (p.idProveedor <= 0) return;
    int i = cbxIDProveedor.indexOf(QString::number(p.idProveedor));
    // Not found gives -1 and the placeholder 0, so both count as missing. Without the row's data
    // there is nothing to add, and the method ends below.
    if (i <= 0 && !p.fila.isEmpty()) {
        // A supplier just registered joins the lists.
        auto s = [&p](const char *c) { return p.fila.value(QString::fromLatin1(c)).toString(); };
        // Adds one entry to every supplier list, the same ones LlenaProveedores fills. Skipping
        // one would shift its index and give later suppliers the accounts of another.
        c_.cbxNomProveedor->addItem(p.nomProveedor + QStringLiteral(" - ") + QString::number(p.numProveedor));
        c_.cbxNumProveedor->addItem(QString::number(p.numProveedor));
        cbxRFCProveedor.add(p.rfc);
        cbxIDProveedor.add(QString::number(p.idProveedor));
        cbxIDCtaProv.add(s("idcuentacontable"));
        cbxMonProveedor.add(s("tipomoneda"));
        cbxTipoProv.add(s("tipoproveedor"));
        cbxIDCtaAntProv.add(s("idcuentaanticipo"));
        cbxIDCtaFlucProv.add(s("idcuentafluctuacion"));
        cbxIDCtaProvDlls.add(s("idcuentacontabledlls"));
        cbxRegimenProv.add(s("nomregimen"));
        i = c_.cbxNomProveedor->count() - 1;
    }
    if (i <= 0) return;
    c_.cbxNomProveedor->setCurrentIndex(i);
    // Runs before the two assignments below because it searches for the RFC again and would
    // overwrite the id that came with the supplier.
    cbxNomProveedorChange();
    Captura.diasCondPago = p.diasCondPago;
    if (p.idRFC > 0) Captura.idRFC = p.idRFC;
}
