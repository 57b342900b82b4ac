// The checks of an invoice before it moves on or is saved: the main screen,
// the detail and its withholdings, the customer, the related CFDIs, the
// notaries and foreign trade (the carta porte's are in
// ValidacionFacturaCartaPorte.cpp).  Each check says what is wrong in
// Spanish and leaves the capture as it was.
#include "sales/factura/ValidacionFactura.h"
#include "cfdi/ReglasCFDI.h"
#include "cfdi/bindings/ComercioExterior20_Intf.h"
#include "cfdi/bindings/ComercioExterior20_Obj.h"
#include "cfdi/bindings/ComplementoComExt_Obj.h"
#include "cfdi/bindings/ComplementoComExterior_Intf.h"
#include "cfdi/bindings/NotariosPublicos_Intf.h"
#include "cfdi/bindings/NotariosPublicos_Obj.h"
#include "data/LecturasFactura.h"
#include "data/RedaccionCuenta.h"
#include "data/RegistroRFC.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/CFDIRelacionado.h"
#include "documents/DolaresComercioExterior.h"
#include "documents/DomicilioDocumento.h"
#include "documents/FilaConsulta.h"
#include "documents/FormatosFactura.h"
#include "documents/GridDetalleVenta.h"
#include "documents/ModeloLineasVenta.h"
#include "parties/AbreClientes.h"
#include "parties/TfrmAltaClientes.h"
#include "parties/TfrmBusquedaClientes.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/report/ReportError.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Modal.h"
#include "sales/factura/AuxiliaresVentanaFactura.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/ColumnasFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/factura/TfrmSelNotarios.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>
#include <array>
#include <cmath>

using qv::Currency;
using namespace qv::documents;

using qv::sales::ventana_factura::PublicoGeneral;
using qv::sales::ventana_factura::OrigenFacturaCliente;
using qv::sales::ventana_factura::OrigenAduana;
using qv::sales::ventana_factura::filaConTexto;

namespace {
// isVisibleTo looks at the widget's own chain up to its window, so a window not shown yet does not
// count against it, while a control on a tab page that is not current does count as hidden. Null
// is accepted and answers false.
bool disponibleValidacion(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}

QString fila(int r) {
    return QString::number(r) + QStringLiteral(". ");
}

// Blank text answers false before any conversion is tried. Zero and negative amounts answer false
// too.
bool positivo(const QString &texto) {
    return !texto.trimmed().isEmpty() && importeDe(texto) > Currency();
}

// The grid's flags may be written "-1", "1" or "true" in any case. Anything else, blank included,
// counts as false.
bool verdaderoValidacion(const QString &texto) {
    const QString t = texto.trimmed();
    return t == QStringLiteral("-1") || t == QStringLiteral("1") ||
           t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

// ---------------------------------------------------------------------------
// Lines

// The checks one examined row gets, on the tab and at the save.
using C = qv::documents::ColumnaVenta;

// Holds references into the window, so each reason goes straight into its message and a negative
// total straight into its flag. An instance must not outlive the window or the call that built it.
// ValidarDetalle and ValidarDetalleAlGuardar both build one, which keeps their row rules the same.
struct ChequeoFila {
    const qv::ui::Grid *g;
    const QString &rfcCliente, &rfcExtranjero;
    QString &mensaje;
    bool &hayNegativos;

    // impLocal: the field the local tax is read from.  Returns whether
    // the row's operations agree.
    bool revisa(int r, C impLocal) {
        // The result covers just the sum of the row's parts. All other faults show up in the
        // message alone, so a caller that looks at the returned value and not at the text would
        // miss them.
        const qv::documents::ModeloLineasVenta *l = qv::documents::ModeloLineasVenta::de(g);
        auto c = [l, r](C col) { return l->texto(r, col); };
        mensaje += qv::documents::validaClaveYRedaccionVenta(g, r);
        const Currency total = importeDe(c(C::Total));
        // An exempt row, a zero-rate row and any row for a foreign customer must not carry IVA.
        // Any other row with a positive total needs both a positive IVA and an IVA account. A row
        // with a zero or negative total is held to neither rule.
        if (verdaderoValidacion(c(C::EsExenta)) || verdaderoValidacion(c(C::EsTasaCero)) || rfcCliente == rfcExtranjero) {
            if (importeDe(c(C::IVA)) > Currency()) mensaje += QStringLiteral("El iva debe estar en cero. Fila: ") + fila(r);
        } else if (total > Currency()) {
            if (!positivo(c(C::IVA))) mensaje += QStringLiteral("El iva debe ser mayor a cero. Fila: ") + fila(r);
            if (!positivo(c(C::IDCtaIVA)))
                mensaje += QStringLiteral("No está seleccionada correctamente la cuenta de iva. Fila: ") + fila(r);
        }
        const double precio = importeDe(c(C::Precio)).toDouble(), cantidad = importeDe(c(C::Cantidad)).toDouble();
        // The product is scaled and rounded to Currency's smallest unit, so both sides are
        // compared in the same type. A difference of up to one whole unit is accepted: for 12.50 x
        // 3 = 37.50, an amount of 38.50 passes and 38.60 is refused.
        const Currency calculado =
            Currency::fromRaw(std::int64_t(std::nearbyint(precio * cantidad * double(Currency::Scale))));
        if ((importeDe(c(C::Importe)) - calculado).abs() > Currency(1))
            mensaje += QStringLiteral("El importe no corresponde a esa cantidad y precio. Fila: ") + fila(r);
        // Raised here but not lowered; ValidarFacturaAlGuardar clears it before its own pass over
        // the rows.
        if (total < Currency()) hayNegativos = true;
        // No tolerance here, unlike the amount above. A subtotal of 1000 with IVA 160, withheld
        // IVA 106.67 and withheld ISR 100 must total exactly 953.33; a total of 953.34 is
        // reported.
        const Currency partes = importeDe(c(C::Subtotal)) + importeDe(c(C::IVA)) + importeDe(c(C::IEPS)) - importeDe(c(C::RetIVA)) -
                                importeDe(c(C::RetISR)) - importeDe(c(impLocal));
        if (total != partes) {
            mensaje += QStringLiteral("Las operaciones no concuerdan. Fila: ") + fila(r);
            return false;
        }
        return true;
    }
};

// Rows whose total is blank or zero are passed over, while negative ones are examined. Once the
// user has accepted an invoice with a zero total, every row is examined, because otherwise such an
// invoice would seem to have no detail.
bool examinada(const qv::ui::Grid *g, int r, bool totalCeroAceptado) {
    const QString t = qv::documents::ModeloLineasVenta::de(g)->texto(r, C::Total);
    return totalCeroAceptado || (!t.trimmed().isEmpty() && !importeDe(t).isZero());
}

// The fixed names of the sales subaccounts, read once per check of the
// detail (a long invoice names the same few subaccounts on every line).
QHash<int, QString> *nombresFijosDetalle = nullptr;

QString filaNotarios(int n) {
    return QString::number(n);
}

}  // namespace

// ---------------------------------------------------------------------------
// Header

bool ValidacionFactura::ValidarPantallaPrincipal() {
    // Answers true when something is wrong, and leaves the reasons in MensajeValidacion. It first
    // copies the screen's choices into the window's fields, because the rules below are evaluated
    // on those fields the moment the table is built.
    auto *u = w.ui.get();
    w.HuboError = false;
    w.MensajeValidacion.clear();
    const int im = u->cbxMetodoPago->currentIndex();
    w.CveMetodoPago = w.cbxCveMetodoPago.item(im);
    w.NomMetodoPago = w.cbxNomMetodoPago.item(im);
    const int ifp = u->cbxFormaPago->currentIndex();
    w.CveFormaPago = w.cbxCveFormaPago.item(ifp);
    w.FormaPago = u->cbxFormaPago->currentText();
    w.CondPago = u->cbxCondPago->currentText();
    w.CveUsoCFDI = w.cbxCveUsoCFDI.item(u->cbxUsoCFDI->currentIndex());
    w.LugarExpedicion = u->edtLugarExpedicion->text().trimmed();
    // The header step sets "01" without looking at the export list. ValidarFacturaAlGuardar
    // replaces it with the key chosen there.
    w.CveExportacion = QStringLiteral("01");
    // One row for each rule, in the order the messages appear. All conditions are worked out
    // before the loop starts, so a value read from the screen after this table would not be seen
    // by it.
    const struct {
        bool falla;
        const char *texto;
    } reglas[] = {
        {w.IDCliente <= 0, "No está seleccionado el cliente o receptor. "},
        {w.RFCCliente.trimmed().isEmpty(), "No está seleccionado el rfc del cliente o receptor. "},
        {w.NomCliente.trimmed().isEmpty(), "No está seleccionado el nombre del cliente o receptor. "},
        {w.NomMetodoPago.isEmpty() && w.CveMetodoPago.trimmed() != QStringLiteral("NA"),
         "Debe seleccionar un método de pago. "},
        {w.CveMetodoPago.isEmpty(), "Debe seleccionar la clave del método de pago. "},
        {w.CveFormaPago.isEmpty(), "Debe seleccionar una forma de pago. "},
        {w.CveFormaPago == QStringLiteral("99") && w.CveMetodoPago == QStringLiteral("PUE"),
         "Si es pago en una sola exhibición debe especificar la forma de pago. "},
        {w.CveUsoCFDI.isEmpty(), "Debe indicar el uso que se le dará el CFDI. "},
        {w.LugarExpedicion.isEmpty(), "Debe indicar el código postal del lugar de expedición del CFDI. "},
    };
    // The loop does not stop at the first fault, so the user gets all the reasons in one message.
    for (const auto &r : reglas)
        if (r.falla) {
            w.MensajeValidacion += QString::fromUtf8(r.texto);
            w.HuboError = true;
        }
    return w.HuboError;
}

// Answers true when no row left a message, the opposite sense of ValidarPantallaPrincipal. The
// message is emptied on entry, so the check can be repeated after a correction without keeping the
// old reasons. OperacionesNoConcuerdan is raised but not cleared, and the caller has to reset it
// first.
bool ValidacionFactura::ValidarDetalle() {
    const qv::ui::Grid *g = w.ui->grdDetalleFactura;
    w.MensajeValidacion.clear();
    ChequeoFila chequeo{g, w.RFCCliente, w.RFCExtranjero, w.MensajeValidacion, w.HayNegativos};
    int examinadas = 0;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!examinada(g, r, w.TotalCeroAceptado)) continue;
        ++examinadas;
        if (!chequeo.revisa(r, C::ImpLocal)) w.OperacionesNoConcuerdan = true;
    }
    // Rows passed over by examinada do not count as detail, so a grid with just its blank row gets
    // this message.
    if (examinadas == 0)
        w.MensajeValidacion +=
            QStringLiteral("La factura no tiene detalle, debe agregar al menos un concepto a la factura. ");
    return w.MensajeValidacion.isEmpty();
}

// Adds the reasons to those already in the message and judges the row by its own reasons alone, so
// text left by an earlier row does not make this one fail.
bool ValidacionFactura::ValidarRetencionesFila(int r) {
    const QString razones = RetencionesFila(r);
    w.MensajeValidacion += razones;
    return razones.isEmpty();
}

// Returns the reasons why the row's withholdings do not fit its account, the two parties and the
// currency, or an empty text when they do. What decides is the fixed name of the row's subaccount,
// not its id or the name on screen. The groups of fixed names below do not overlap, so a row meets
// one group of rules at most.
QString ValidacionFactura::RetencionesFila(int r) const {
    const qv::documents::ModeloLineasVenta *l = qv::documents::ModeloLineasVenta::de(w.ui->grdDetalleFactura);
    const int cuenta = l->texto(r, C::IDCuentaContable).trimmed().toInt();
    const bool conRetIVA = l->importe(r, C::RetIVA) > Currency();
    const bool conRetISR = l->importe(r, C::RetISR) > Currency();
    // The whole detail's check reads the list once before its rows.
    if (!nombresFijosDetalle) w.LeerRFCSinRetenciones();
    QString razones;
    auto agrega = [&](const char *t) { razones += QString::fromUtf8(t) + fila(r); };
    // In a currency other than pesos the sole question is whether there is a withholding at all.
    // The rules by kind of person are for pesos and are not reached.
    if (w.TipoMoneda.trimmed().toUpper() != QStringLiteral("PESOS")) {
        if (conRetIVA || conRetISR)
            agrega("No debe haber retenciones cuando la factura no es de moneda nacional. Fila: ");
        return razones;
    }
    // The company issues the invoice and the customer pays it. Both kinds of person are compared
    // in upper case, so the constants below must be in upper case too, accent included.
    const QString empresa = dbmAdministrativo->TipoPersona.trimmed().toUpper();
    const QString cliente = w.TipoPersonaCliente.trimmed().toUpper();
    // During the full check at the save, names come from the shared map and one that is missing is
    // looked up and stored, so ten rows with the same account cost one lookup. Outside that check
    // each call asks func directly. A row without an account gets an empty name, which matches
    // none of the rules.
    const auto nombreFijo = [cuenta]() -> QString {
        if (cuenta <= 0) return QString();
        if (!nombresFijosDetalle) return func->NomCuentaFijoPorID(cuenta);
        auto it = nombresFijosDetalle->constFind(cuenta);
        if (it == nombresFijosDetalle->constEnd())
            it = nombresFijosDetalle->insert(cuenta, func->NomCuentaFijoPorID(cuenta));
        return *it;
    };
    const QString fijo = nombreFijo();
    const QString moral = QStringLiteral("MORAL"), fisica = QStringLiteral("FÍSICA");
    const char *debeIVA = "Este tipo de gasto debe tener retenciones de iva, verifique. Fila: ";
    const char *noISR = "Este tipo de gasto NO debe tener retenciones de isr, verifique. Fila: ";
    // A company that is a legal entity billing an individual: commissions under this fixed name
    // are expected to carry withheld IVA and must not carry withheld ISR.
    if (empresa == moral && cliente == fisica && fijo == QStringLiteral("Comisiones RetIVA")) {
        if (!conRetIVA && !w.SinRetISR) agrega(debeIVA);
        if (conRetISR) agrega(noISR);
    }
    // An individual billing a legal entity. Rent and fees are looked at for both IVA and ISR, or
    // for IVA alone under the "Incorporación Fiscal" regime. Medical expenses are looked at for
    // ISR and must not carry withheld IVA.
    if (cliente == moral && empresa == fisica) {
        if (fijo == QStringLiteral("Arrendamiento de local") ||
            fijo == QStringLiteral("Honorarios externos personas físicas")) {
            if (w.NomRegimenEmpresa == QStringLiteral("Incorporación Fiscal")) {
                if (!conRetIVA && !w.SinRetISR) agrega(debeIVA);
            } else if ((!conRetIVA || !conRetISR) && !w.SinRetIVA && !w.SinRetISR) {
                agrega("Este tipo de gasto debe tener retenciones de iva e isr, verifique. Fila: ");
            }
        }
        if (fijo == QStringLiteral("Gastos médicos")) {
            if (!conRetISR && !w.SinRetIVA)
                agrega("Este tipo de gasto debe tener retenciones de isr, verifique. Fila: ");
            if (conRetIVA) agrega("Este tipo de gasto NO debe tener retenciones de iva, verifique. Fila: ");
        }
    }
    // Freight and scrap depend on the customer being a legal entity and not on what kind of person
    // the company is. Withheld ISR is refused for them.
    if (cliente == moral && (fijo == QStringLiteral("Fletes y acarreos") || fijo == QStringLiteral("Flete") ||
                             fijo == QStringLiteral("Transportes de Fletes") || fijo == QStringLiteral("Chatarra"))) {
        if (conRetISR) agrega(noISR);
        if (!conRetIVA && !w.SinRetISR) agrega(debeIVA);
    }
    return razones;
}

// The stricter pass over the rows at the save: withholdings first, then the same row checks as on
// the tab, with the local tax read from ImporteRetLocal. It also derives the invoice's IVA rate.
// It adds to MensajeValidacion without clearing it, and answers true when nothing was refused.
// Names and exemptions already read by the caller can be passed in; null for either is accepted.
bool ValidacionFactura::ValidarDetalleAlGuardar(const QHash<int, QString> *nombresLeidos,
                                                const qv::data::RFCSinRetenciones *sinRetenciones) {
    const qv::ui::Grid *g = w.ui->grdDetalleFactura;
    const qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(g);
    auto tasa = [lineas](int r) { return lineas->importe(r, C::PorcIVA); };
    // Row 1 gives the reference rate; a grid with no rows gives zero.
    const Currency referencia = g->rowCount() > 1 ? tasa(1) : Currency();
    QList<Currency> tasas{referencia};
    Currency anterior = referencia;
    ChequeoFila chequeo{g, w.RFCCliente, w.RFCExtranjero, w.MensajeValidacion, w.HayNegativos};
    int examinadas = 0;
    bool ok = true;
    // A copy, because RetencionesFila adds the names it still has to look up and the caller's map
    // is const.
    QHash<int, QString> nombresFijos = nombresLeidos ? *nombresLeidos : QHash<int, QString>();
    // The shared pointer aims at a local map. Suelta sets it back to null on every way out, so
    // RetencionesFila never follows it to a map that is gone. The pointer must be set before the
    // first row is checked, since RetencionesFila also takes it as the sign that the exemption
    // list has been read.
    nombresFijosDetalle = &nombresFijos;
    struct Suelta {
        ~Suelta() { nombresFijosDetalle = nullptr; }
    } suelta;
    w.LeerRFCSinRetenciones(sinRetenciones);
    for (int r = 1; r < g->rowCount(); ++r) {
        // The first row with wrong withholdings ends the pass, so the user corrects that row
        // before hearing about later ones. Faults found by revisa do not stop the loop and pile up
        // in the message.
        if (!ValidarRetencionesFila(r)) {
            ok = false;
            break;
        }
        const Currency t = tasa(r);
        // Collects the different rates in order of appearance. Comparing with the previous row
        // first saves searching the list while consecutive rows share a rate.
        if (t != anterior && !tasas.contains(t)) tasas << t;
        anterior = t;
        // The withholdings and the rate have been taken by now, so they also cover rows with a
        // zero total; just the row checks and the count leave those out.
        if (!examinada(g, r, w.TotalCeroAceptado)) continue;
        ++examinadas;
        // The message may already hold text, and revisa's result speaks of the sums alone. A
        // longer message is therefore the sign that this row was refused.
        const int antes = int(w.MensajeValidacion.size());
        chequeo.revisa(r, C::ImporteRetLocal);
        if (w.MensajeValidacion.size() != antes) ok = false;
    }
    // A row refused by its withholdings stops the count: the invoice has a
    // detail, it is that row that is wrong.
    if (ok && examinadas == 0) {
        w.MensajeValidacion += QStringLiteral("Debe agregar el detalle de la factura, verifique. ");
        ok = false;
    }
    // The rate of row 1 wins when it is above zero; otherwise the next different rate found is
    // used. Rates 0, 0, 16, 8 collect as 0, 16, 8 and give 16. Rates 16, 0 give 16, and rows that
    // are all at zero give 0.
    w.PorcIVA = referencia > Currency() ? referencia : (tasas.size() > 1 ? tasas[1] : Currency());
    return ok;
}

// ---------------------------------------------------------------------------
// Customer and related CFDIs

bool ValidacionFactura::ValidarCliente() {
    // Stops at the first fault, adds its reason and answers false. It copies the RFC and the name
    // from the screen into the window once the RFC's form has been accepted. At the save it runs
    // before the detail, whose rows compare this RFC with the foreign one.
    auto *u = w.ui.get();
    w.NumCliente = qv::ui::enteroDe(u->edtNumCliente);
    // The focus moves just when the header tab is the current one and the control can take it. In
    // a save started from another tab, the user stays there and gets the message alone.
    auto alFoco = [u](QWidget *w) {
        if (u->pgcFactura->currentWidget() == u->tbsInfoFac && disponibleValidacion(w)) w->setFocus();
    };
    if (w.NumCliente <= 0) {
        w.MensajeValidacion += QStringLiteral("Debe capturar el número de cliente. ");
        alFoco(u->edtNumCliente);
        return false;
    }
    // ValidarRFCCliente has already shown a box with the exact fault; the text added here is the
    // general reason for the caller.
    if (!ValidarRFCCliente()) {
        w.MensajeValidacion += QStringLiteral("Error en el RFC del cliente. ");
        return false;
    }
    w.RFCCliente = u->edtRFCCliente->text();
    w.NomCliente = u->edtNomCliente->text();
    if (w.NomCliente.trimmed().isEmpty()) {
        w.MensajeValidacion += QStringLiteral("Capture el nombre del cliente. ");
        alFoco(u->edtNomCliente);
        return false;
    }
    // Cleared first, so that a regime from an earlier customer does not remain when none is
    // chosen. Position 0 of the list counts as no choice, the same as -1.
    w.IDRegimenCliente = 0;
    w.CveRegimenCliente.clear();
    const int ir = u->cbxRegimenCliente->currentIndex();
    if (ir > 0) {
        w.IDRegimenCliente = w.cbxIDRegimenCliente.item(ir).toInt();
        w.CveRegimenCliente = w.cbxCveRegimenCliente.item(ir);
    }
    // Regime and postal code are demanded in version 4.0 only. A postal code that is no number, or
    // is all zeros, converts to 0 and is refused like an empty one.
    if (w.VersionCFDI == QStringLiteral("4.0")) {
        if (w.CveRegimenCliente.isEmpty() || w.IDRegimenCliente <= 0) {
            w.MensajeValidacion += QStringLiteral("Debe seleccionar el régimen fiscal del cliente. ");
            return false;
        }
        if (w.CPCliente.trimmed().isEmpty() || w.CPCliente.trimmed().toInt() == 0) {
            w.MensajeValidacion += QStringLiteral("Debe indicar el código postal del cliente. ");
            return false;
        }
    }
    // A global invoice goes to the general public, whose generic RFC is this one, so an identified
    // customer is not accepted.
    if (u->chkEsFacGlobal->isChecked() && w.RFCCliente != QStringLiteral("XAXX010101000")) {
        w.MensajeValidacion += QStringLiteral("El rfc debe ser de Público en General. ");
        return false;
    }
    return true;
}

bool ValidacionFactura::ValidarCFDIRelacionados() {
    // Starts with an empty message, so a caller that wants to keep earlier text has to put it
    // aside first. It takes the relation type from three lists that share the combo's index, then
    // checks every row that is not blank. Reasons pile up, and the answer is true when there are
    // none.
    auto *u = w.ui.get();
    w.MensajeValidacion.clear();
    const int it = u->cbxTipoRelacion->currentIndex();
    w.IDCatTipoRelacion = w.cbxIDTipoRelacion.item(it).toInt();
    w.CveTipoRelacion = w.cbxCveTipoRelacion.item(it);
    w.NomTipoRelacion = w.cbxNomTipoRelacion.item(it);
    const qv::ui::Grid *g = u->grdCFDIRel;
    const QString sinCFDI = QStringLiteral("No está seleccionada correctamente el CFDI a relacionar. Fila: ");
    const QString sinTipo = QStringLiteral("No está seleccionado el tipo de relacion. ");
    int filas = 0;
    for (int r = 1; r < g->rowCount(); ++r) {
        // An empty row is the grid's placeholder, not a related CFDI.
        if (g->rowTexts(r).join(QString()).trimmed().isEmpty()) continue;
        ++filas;
        // A row needs both the invoice's id and its UUID. Each is tested by itself, so a row
        // lacking both gets the same sentence twice.
        if (g->cell(qv::documents::RelIDFactura, r).trimmed().toInt() <= 0) w.MensajeValidacion += sinCFDI + fila(r);
        if (g->cell(qv::documents::RelUUID, r).trimmed().isEmpty()) w.MensajeValidacion += sinCFDI + fila(r);
        // The relation key of a row, when the grid carries it.
        if (g->colCount() > qv::documents::RelCveTipoRelacion &&
            g->cell(qv::documents::RelCveTipoRelacion, r).trimmed().isEmpty())
            w.MensajeValidacion += sinTipo;
    }
    // A type must be chosen in the list as well, even when every row carries its own key.
    if (w.IDCatTipoRelacion <= 0 || w.CveTipoRelacion.isEmpty()) w.MensajeValidacion += sinTipo;
    if (filas == 0) w.MensajeValidacion += QStringLiteral("No hay CFDIs relacionados. ");
    return w.MensajeValidacion.isEmpty();
}

// Each related row keeps the relation type chosen when it was added (its key
// in column 8); a row without one takes the type chosen in the list.
int ValidacionFactura::IDTipoRelacionFila(int fila) const {
    // Grids with fewer columns carry no key for each row; the column count is tested before the
    // cell is read.
    const QString clave = w.ui->grdCFDIRel->colCount() > qv::documents::RelCveTipoRelacion
                              ? w.ui->grdCFDIRel->cell(qv::documents::RelCveTipoRelacion, fila).trimmed()
                              : QString();
    if (clave.isEmpty()) return w.IDCatTipoRelacion;
    // Turns the key back into its catalogue id. A key that is not in the list takes the chosen
    // type, the same as a row without a key.
    for (int i = 0; i < w.cbxCveTipoRelacion.count(); ++i)
        if (w.cbxCveTipoRelacion.item(i).trimmed() == clave) return w.cbxIDTipoRelacion.item(i).toInt();
    return w.IDCatTipoRelacion;
}

// ---------------------------------------------------------------------------
// Before the invoice is written

bool ValidacionFactura::ValidarFacturaAlGuardar(std::optional<qv::data::EmisorAdelantado> *emisor) {
    // Decides whether the invoice may be written; true lets the save go on. On the way it also
    // loads the window's fields with the ids, keys and accounts taken from the screen, so the
    // order matters: a later check may rely on what an earlier one stored. The first refusal ends
    // it. Some refusals come with a box of their own and leave no text in MensajeValidacion.
    auto *u = w.ui.get();
    // Its reason is its own: whatever an earlier check said is not repeated.
    w.MensajeValidacion.clear();
    // Answers false, so a check can add its reason and leave in a single return statement.
    auto falla = [&w = w](const QString &t) {
        w.MensajeValidacion += t;
        return false;
    };
    // What the checks below read, read together before any of them runs
    // (one wait on PostgreSQL); each check keeps its place and message.
    const QDate hoy = w.Ahora().date();
    // One entry for each line, repeats included. An account cell that is blank or no number gives
    // 0.
    QList<int> cuentas;
    const qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(u->grdDetalleFactura);
    for (int r = 1; r <= lineas->ultima(); ++r) cuentas << lineas->texto(r, C::IDCuentaContable).trimmed().toInt();
    qv::db::Pipeline conLasLecturas(func->Conexion());
    // The caller may pass null when it does not want the issuer's data. When it does, the object
    // is built here, between the opening of the pipeline and its finish(), to share the same wait.
    if (emisor) emisor->emplace(dbmAdministrativo->IDEmpresa, w.IDSucursalFolio);
    const qv::data::LecturasFactura leidas =
        qv::data::leeLecturasFactura(w.TipoMoneda, hoy.year(), hoy.month(), w.RFCCliente, cuentas, 0, true);
    conLasLecturas.finish();
    // 1. Totals, and the row totals repaired when they disagree.
    w.MostrarTotalEnLetra(&leidas.simboloMoneda);
    // The invoice total is added up from its parts; the rows' own totals
    // must add up to it too, or a row total was edited by hand.
    // (Negative rows spread their taxes over the others, so then the rows
    // cannot be compared with the total one by one.)
    Currency sumaFilas;
    bool conNegativos = false;
    for (int r = 1; r <= lineas->ultima(); ++r) {
        // Each row is rounded to the currency's decimals before it is added. Three rows of 10.004
        // at two decimals add up to 30.00 and not to 30.012.
        sumaFilas += lineas->importe(r, C::Total).rounded(w.DecimalesMoneda);
        // A single negative subtotal is enough to leave the sum of the rows out of the comparison
        // below. The other three equations still apply.
        if (lineas->importe(r, C::Subtotal) < Currency()) conNegativos = true;
    }
    // Compares the subtotal with amount less discount, the subtotal plus IVA with its stored sum,
    // the total with its parts, and the rows with the total. With amount 1000, discount 100 and
    // IVA 144, the subtotal must be 900, the sum 1044 and, without other taxes, the total 1044.
    // The result is worked out before the repair and is not worked out again, so this save is
    // refused further down even when the repair succeeds.
    const bool noConcuerdan = w.Subtotal != w.Importe - w.Descuento || w.Subtotal + w.IVA != w.SubtotalMasIVA ||
                              w.Total != w.Subtotal + w.IVA + w.IEPS - w.RetIVA - w.RetISR - w.ImpLocal ||
                              (!conNegativos && sumaFilas != w.Total);
    if (noConcuerdan) w.CorregirTotalesLineas();

    if (w.IDCliente <= 0) return falla(QStringLiteral("No ha seleccionado correctamente al cliente. "));
    // The invoice is dated and posted now: a closed month or a year outside
    // the company's takes nothing more.
    if (!func->ValidaPeriodoAbierto(hoy.year(), hoy.month(), leidas.mesCerrado)) return falla(func->MensajeError);
    // The IEPS subaccount is looked up just when the invoice has IEPS and no subaccount is known
    // yet. The id found stays in the window for the next attempt.
    if (w.IEPS > Currency()) {
        if (w.IDSubCuentaIEPS < 1)
            w.IDSubCuentaIEPS = func->IDSubCuentaPorNomFijo(w.IDCuentaIEPSPorCobrar, QStringLiteral("IEPS"));
        if (w.IDSubCuentaIEPS < 1) return falla(QStringLiteral("No se encontró la subcuenta del IEPS. "));
    }
    // The flag also tells later steps whether there is a local tax. When there is, its subaccount
    // must already be known; it is not looked up here.
    w.TieneImpLocal = w.ImpLocal > Currency();
    if (w.TieneImpLocal && w.IDSubCuenta3SobreNominas < 1)
        return falla(QStringLiteral("No se encontró la subcuenta del Impuesto Sobre Nominas. "));
    w.TipoCambio = importeDe(u->edtTipoCambio->text());
    // A ceiling against typing errors: 100 is accepted and 100.01 is refused. It applies to pesos
    // as well, since the currency has not been looked at yet.
    if (w.TipoCambio > Currency(100)) return falla(QStringLiteral("El tipo de cambio es muy alto, verifique. "));

    // Currency and the account the invoice is charged to.
    if (w.TipoMoneda.trimmed().toUpper() != QStringLiteral("PESOS")) {
        w.TipoCambio = importeDe(u->edtTipoCambio->text());
        if (w.TipoCambio <= Currency()) return falla(QStringLiteral("Debe indicar el tipo de cambio del día. "));
        // An invoice in foreign currency is charged to the customer's dollar account. The
        // customer's own account is used when there is one; otherwise func is asked for it.
        w.IDCuentaClienteDlls = w.IDCuentaCliente;
        if (w.IDCuentaClienteDlls < 1) {
            w.IDCuentaClienteDlls = func->BuscaOAltaCuentaDolares(QStringLiteral("Cliente"), w.IDCliente);
            if (w.IDCuentaClienteDlls < 1) {
                // This refusal and the fluctuation one below show their own box and add nothing to
                // MensajeValidacion, so a caller cannot expect a reason there.
                qv::ui::message(QStringLiteral("Falta la cuenta del Cliente para las facturas en dólares"));
                return false;
            }
        }
        // Exchange differences have their own account for the customer. It is asked for just when
        // the window does not have it yet.
        if (w.IDCuentaFluctuacionCliente < 1) {
            w.IDCuentaFluctuacionCliente = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), w.IDCliente);
            if (w.IDCuentaFluctuacionCliente < 1) {
                qv::ui::message(QStringLiteral("Falta la cuenta de Fluctuación del Cliente, no se pudo registrar"));
                return false;
            }
        }
        w.IDCuentaCargo = w.IDCuentaClienteDlls;
    } else {
        // A missing choice is refused only when the panel and the list can both be used. When they
        // are hidden or disabled, the user could not choose, and the invoice goes on in pesos.
        if (disponibleValidacion(u->pnlTipoCambio) && disponibleValidacion(u->cbxTipoMoneda) &&
            u->cbxTipoMoneda->currentIndex() < 0) {
            u->cbxTipoMoneda->setFocus();
            return falla(QStringLiteral("No está seleccionado el tipo de moneda para la factura, verifique. "));
        }
        // An invoice kept in pesos may still start from dollars. Those two choices need a rate
        // above zero; any other sets the rate to zero, so that a figure left in the field is not
        // carried into the invoice.
        const QString moneda = u->cbxTipoMoneda->currentText();
        if (moneda == QStringLiteral("Dólares") || moneda == QStringLiteral("Convertir Dlls a Pesos")) {
            if (w.TipoCambio <= Currency()) return falla(QStringLiteral("Debe indicar el tipo de cambio del día. "));
        } else {
            w.TipoCambio = Currency();
        }
        w.IDCuentaCargo = w.IDCuentaCliente;
    }
    if (u->edtNumFactura->text().trimmed().isEmpty())
        return falla(QStringLiteral("Debe estar seleccionado el número de la factura. "));
    w.NumFactura = qv::ui::enteroDe(u->edtNumFactura);
    if (w.IDCuentaCliente < 1) return falla(QStringLiteral("No ha seleccionado correctamente al cliente. "));
    // Taken from the joint reading above, which searched with the RFC the window held at that
    // moment. An id below 1 means that the RFC is not registered.
    w.IDRFC = leidas.idRFC;
    if (w.IDRFC < 1) return falla(QStringLiteral("No se encuentra el rfc seleccionado. "));
    // Compared with the document (and registered again when they differ)
    // inside the save's unit of work.
    w.FilaRFCLeida = std::make_shared<qv::db::MemTable>(leidas.filaRFC);
    if (u->rbCFDIRelSi->isChecked()) {
        // ValidarCFDIRelacionados empties the message and fills it with details of each row. The
        // earlier text is put back, and the save reports one general reason instead.
        const QString antes = w.MensajeValidacion;
        const bool ok = ValidarCFDIRelacionados();
        w.MensajeValidacion = antes;
        if (!ok) return falla(QStringLiteral("Error en los CFDIs relacionados. "));
    }

    // Header values.
    const int ire = u->cbxRegimenEmpresa->currentIndex();
    w.IDRegimenEmpresa = w.cbxIDRegimenEmpresa.item(ire).toInt();
    w.CveRegimenEmpresa = w.cbxCveRegimenEmpresa.item(ire);
    // When the list has no name at this position, the name the window already had is kept.
    // RetencionesFila reads it later, in the detail check.
    w.NomRegimenEmpresa =
        w.cbxNomRegimenEmpresa.item(ire).isEmpty() ? w.NomRegimenEmpresa : w.cbxNomRegimenEmpresa.item(ire);
    // For each list the id, the key and the name come from parallel lists, read at the same combo
    // index. Filling or sorting one of them without the others would join the id of one entry to
    // the key of another.
    const int im = u->cbxMetodoPago->currentIndex();
    w.IDMetodoPago = w.cbxIDMetodoPago.item(im).toInt();
    w.CveMetodoPago = w.cbxCveMetodoPago.item(im);
    w.NomMetodoPago = w.cbxNomMetodoPago.item(im);
    const int ifp = u->cbxFormaPago->currentIndex();
    w.IDFormaPago = w.cbxIDFormaPago.item(ifp).toInt();
    w.CveFormaPago = w.cbxCveFormaPago.item(ifp);
    w.FormaPago = u->cbxFormaPago->currentText();
    w.CondPago = u->cbxCondPago->currentText();
    const int iu = u->cbxUsoCFDI->currentIndex();
    w.IDUsoCFDI = w.cbxIDUsoCFDI.item(iu).toInt();
    w.CveUsoCFDI = w.cbxCveUsoCFDI.item(iu);
    w.NomUsoCFDI = w.cbxNomUsoCFDI.item(iu);
    const int ie = u->cbxNomExportacion->currentIndex();
    w.IDCatExportacion = w.cbxIDExportacion.item(ie).toInt();
    w.CveExportacion = w.cbxCveExportacion.item(ie);
    w.NomExportacion = u->cbxNomExportacion->currentText();
    w.LugarExpedicion = u->edtLugarExpedicion->text().trimmed();

    const bool v40 = w.VersionCFDI == QStringLiteral("4.0");
    if (w.CveRegimenEmpresa.isEmpty())
        return falla(QStringLiteral("Debe seleccionar un regimen fiscal para el emisor. "));
    // The key "NA" is the one method accepted without a name.
    if (w.NomMetodoPago.isEmpty() && w.CveMetodoPago != QStringLiteral("NA"))
        return falla(QStringLiteral("Debe seleccionar un método de pago. "));
    if (w.CveMetodoPago.isEmpty()) return falla(QStringLiteral("Debe seleccionar la clave del método de pago. "));
    if (w.CveFormaPago.isEmpty()) return falla(QStringLiteral("Debe seleccionar una forma de pago. "));
    // "PUE" is payment in a single exhibition, so the form of payment has to be known and "99" (to
    // be defined) is refused.
    if (w.CveFormaPago == QStringLiteral("99") && w.CveMetodoPago == QStringLiteral("PUE"))
        return falla(QStringLiteral("Si es pago en una sola exhibición debe especificar la forma de pago. "));
    // The reverse rule, for version 4.0: with "PPD" the payments come later and the form has to be
    // "99". For example, "PPD" with "03" is refused in 4.0 and accepted here in 3.3.
    if (v40 && w.CveMetodoPago == QStringLiteral("PPD") && w.CveFormaPago != QStringLiteral("99"))
        return falla(
            QStringLiteral("La forma de pago debe ser: 99-Por definir cuando el método de pago sea: "
                           "PPD-Pago en parcialidades o diferido. "));
    if (w.CveUsoCFDI.isEmpty()) return falla(QStringLiteral("Debe indicar el uso que se le dará el CFDI. "));
    if (w.LugarExpedicion.isEmpty())
        return falla(QStringLiteral("Debe indicar el código postal del lugar de expedición del CFDI. "));
    // The key and the id are both needed, as they come from separate lists. Earlier versions are
    // not asked for an export key.
    if (v40) {
        if (w.CveExportacion.isEmpty()) return falla(QStringLiteral("Debe indicar la clave de exportación. "));
        if (w.IDCatExportacion < 1) return falla(QStringLiteral("Debe indicar si tiene exportación. "));
    }
    if (u->chkEsFacGlobal->isChecked()) {
        // Periodicity, months and year are read just for a global invoice; on any other invoice
        // the window's values stay as they were.
        w.CvePeriodicidad = w.cbxCvePeriodicidad.item(u->cbxPeriodicidad->currentIndex());
        w.CveMeses = w.cbxCveMeses.item(u->cbxMeses->currentIndex());
        // A year that is no whole number is none: refused below with the others.
        if (!qv::ui::esEnteroEn(u->edtAnioFacGlobal, w.AnioFacGlobal)) w.AnioFacGlobal = 0;
        if (w.CvePeriodicidad.isEmpty())
            return falla(QStringLiteral("Debe indicar la periocidad en la factura global. "));
        if (w.CveMeses.isEmpty()) return falla(QStringLiteral("Debe indicar los meses en la factura global. "));
        if (w.AnioFacGlobal <= 0) return falla(QStringLiteral("Debe indicar el ejercicio en la factura global. "));
        // The SAT takes a global invoice of the current year or the one before.
        const int anio = w.Ahora().date().year();
        // In the year 2025 this accepts 2025 and 2024, and refuses 2023 and 2026. The year is that
        // of Ahora(), not the invoice date on screen.
        if (w.AnioFacGlobal != anio && w.AnioFacGlobal != anio - 1)
            return falla(QStringLiteral("El ejercicio de la factura global debe ser el actual o el anterior. "));
        if (w.CveUsoCFDI != QStringLiteral("S01"))
            return falla(
                QStringLiteral("El uso de CFDI debe ser “S01” (Sin efectos fiscales), cuando la factura "
                               "sea global. "));
    }
    // The property-tax account goes into every concept: letters and digits,
    // up to 150.
    static const QRegularExpression predial(QStringLiteral("^[0-9A-Za-z]{1,150}$"));
    // The account is optional, so a blank one passes. "0123A45" is accepted, while "123-45" is
    // refused for its hyphen.
    if (const QString numero = u->edtNumPredial->text().trimmed();
        !numero.isEmpty() && !predial.match(numero).hasMatch())
        return falla(QStringLiteral("El número de cuenta predial sólo puede tener letras y dígitos, hasta 150. "));
    // The rows were checked above; here the type chosen for the whole invoice is stored and tested
    // again, so that the fields hold what the screen shows when the invoice is written.
    w.TieneCFDIRel = u->rbCFDIRelSi->isChecked();
    if (w.TieneCFDIRel) {
        const int it = u->cbxTipoRelacion->currentIndex();
        w.IDCatTipoRelacion = w.cbxIDTipoRelacion.item(it).toInt();
        w.CveTipoRelacion = w.cbxCveTipoRelacion.item(it);
        w.NomTipoRelacion = w.cbxNomTipoRelacion.item(it);
        if (w.IDCatTipoRelacion < 1) return falla(QStringLiteral("Debe indicar el tipo relación del CFDI. "));
        if (w.CveTipoRelacion.isEmpty())
            return falla(QStringLiteral("Debe indicar la clave del tipo de relación del CFDI. "));
    }
    w.EstadoRegistro = QStringLiteral("Pendiente de pago");
    // The rows' IVA is checked again for a foreign customer in the detail pass. Here the invoice
    // totals are tested, withholdings included.
    if (w.RFCCliente == w.RFCExtranjero) {
        if (w.IVA > Currency())
            return falla(QStringLiteral("No debe tener IVA la factura cuando el Cliente es extranjero. "));
        if (w.RetIVA > Currency() || w.RetISR > Currency())
            return falla(QStringLiteral("No debe haber retenciones en la factura cuando el Cliente es extranjero. "));
    }
    // The repair above rewrote only the row totals: (&w) save stops, the next one passes.
    if (noConcuerdan) return falla(QStringLiteral("Las operaciones no concuerdan. "));
    // A total of zero or less is not refused outright but left to the user. Accepting it raises
    // TotalCeroAceptado, which must happen before the detail pass: without it examinada would skip
    // the rows with a zero total and the invoice would be refused as having no detail.
    if (w.TotalComprobante <= Currency()) {
        if (!qv::ui::confirm(QStringLiteral("El Total de la factura está en ceros, ¿Desea continuar?")))
            return falla(QStringLiteral("No se ha generado el total de la factura. "));
        w.TotalCeroAceptado = true;
    }
    if (w.IDTipoFactura <= 0) return falla(QStringLiteral("Debe estar seleccionado el tipo de comprobante. "));
    // ValidarCliente reads the customer from the screen again and may replace RFCCliente. It
    // therefore has to stay before the detail check, which compares that RFC row by row.
    if (!ValidarCliente()) {
        if (w.MensajeValidacion.isEmpty())
            w.MensajeValidacion = QStringLiteral("Hubo errores en la información del cliente. ");
        return false;
    }
    // Cleared here because the row check can only raise it, and an earlier pass on the detail tab
    // may have left it raised.
    w.HayNegativos = false;
    // The names and exemptions read at the start are passed on, so the pass over the rows does not
    // ask for them again.
    if (!ValidarDetalleAlGuardar(&leidas.nombresFijos, &leidas.sinRetenciones)) {
        if (w.MensajeValidacion.isEmpty())
            w.MensajeValidacion = QStringLiteral("Hubo errores en el detalle de la factura. ");
        return false;
    }
    return true;
}

// Checks the form of the RFC by position, over 13 places: 1 to 4 the name, 5 to 10 the date, 11 to
// 13 the homoclave. A legal entity's RFC has 12 characters and is typed with a blank in front, so
// " ABC010203XY1" has the blank and ABC, then 010203, then XY1. All faults are shown together in
// one box, and the answer is true when there are none.
bool ValidacionFactura::ValidarRFCCliente() {
    const QString rfc = w.ui->edtRFCCliente->text();
    // Positions count from 1, as in the RFC's layout. A position past the end gives a null
    // character, which fails every group below, so a short or empty text is refused without
    // reading out of range.
    auto en = [&rfc](int pos) { return pos <= rfc.size() ? rfc.at(pos - 1) : QChar(); };
    // The blank in the first place tells a legal entity from an individual. This is stored even
    // when the RFC is refused afterwards.
    w.TipoPersonaRFC = en(1) == QLatin1Char(' ') ? QStringLiteral("Moral") : QStringLiteral("Física");
    QString mensaje;
    bool nombreOk = true, fechaOk = true, homoOk = true;
    for (int i = 1; i <= 4; ++i) {
        // Capital letters, Ñ, "&" and the blank are accepted. Lower case is refused, not
        // converted.
        const QChar c = en(i);
        const bool ok = c == QLatin1Char(' ') || c == QLatin1Char('&') ||
                        (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QChar(0x00D1);
        if (!ok) nombreOk = false;
    }
    if (!nombreOk)
        mensaje += QStringLiteral("La parte del nombre del RFC deben de ser solo letras para P. Física; ") +
                   QStringLiteral("Si es P. Moral debe agregar al inicio un espacio en blanco y 3 letras. ");
    for (int i = 5; i <= 10; ++i)
        if (!en(i).isDigit() || en(i).unicode() > '9') fechaOk = false;
    if (!fechaOk) mensaje += QStringLiteral("La parte del fecha del RFC no está correctamente capturada. ");
    // A text shorter than 13 positions lacks its homoclave.
    for (int i = 11; i <= 13; ++i)
        if (en(i).isNull() || en(i) == QLatin1Char(' ')) homoOk = false;
    if (!homoOk) mensaje += QStringLiteral("La homoclave del RFC no debe contener espacios vacíos. ");
    if (!mensaje.isEmpty()) qv::ui::message(mensaje, qv::ui::Icon::Warning);
    return nombreOk && fechaOk && homoOk;
}

// ---------------------------------------------------------------------------
// The check before saving; it also takes the values the builder and the
// store use.

bool ValidacionFactura::ValidarComercioExterior() {
    // Answers true when something is wrong, like ValidarPantallaPrincipal. The values are stored
    // in the window's fields even when they are refused. The reasons are added to whatever
    // MensajeValidacion already holds, and all of them are collected before returning.
    auto *u = w.ui.get();
    w.HuboError = false;
    bool errores = false;
    const auto agrega = [&](const QString &frase) {
        w.MensajeValidacion += frase;
        w.HuboError = true;
        errores = true;
    };
    // With nothing chosen the id becomes 0 and the texts empty, so a value from an earlier choice
    // does not stay behind and the tests below see it as missing.
    const auto toma = [](QComboBox *c, const qv::ui::Lista &ids, const qv::ui::Lista &claves,
                         const qv::ui::Lista &nombres, int &id, QString &clave, QString &nombre) {
        const int i = c->currentIndex();
        id = i >= 0 ? ids.item(i).trimmed().toInt() : 0;
        clave = i >= 0 ? claves.item(i).trimmed() : QString();
        nombre = i >= 0 ? nombres.item(i).trimmed() : QString();
    };
    toma(u->cbxMotivoTraslado, w.cbxIDMotivoTraslado, w.cbxCveMotivoTraslado, w.cbxNomMotivoTraslado,
         w.IDMotivoTraslado, w.CveMotivoTraslado, w.NomMotivoTraslado);
    toma(u->cbxTipoOperacion, w.cbxIDTipoOperacion, w.cbxCveTipoOperacion, w.cbxNomTipoOperacion, w.IDTipoOperacion,
         w.CveTipoOperacion, w.NomTipoOperacion);
    toma(u->cbxClavePedimento, w.cbxIDClavePedimento, w.cbxCveClavePedimento, w.cbxNomClavePedimento,
         w.IDClavePedimento, w.CveClavePedimento, w.NomClavePedimento);
    toma(u->cbxIncoterm, w.cbxIDIncoterm, w.cbxCveIncoterm, w.cbxNomIncoterm, w.IDIncoterm, w.CveIncoterm,
         w.NomIncoterm);
    w.NumCertOrigen = u->edtNumCertOrigen->text().trimmed();
    w.NumExportador = u->edtNumExportador->text().trimmed();
    w.TipoCambioUSD = importeDe(u->edtTipoCambioUSD->text());
    w.TotalUSD = importeDe(u->edtTotalUSD->text());
    // The issuer is the company in use and the receiver is the invoice's customer; neither is
    // chosen on this tab.
    w.IDEmisorComExt = dbmAdministrativo->IDEmpresa;
    w.IDReceptorComExt = w.IDCliente;

    // Foreign trade 2.0, the complement of CFDI 4.0, has no operation type.
    if (w.VersionCFDI.trimmed() != QLatin1String("4.0") && (w.IDTipoOperacion <= 0 || w.CveTipoOperacion.isEmpty()))
        agrega(QStringLiteral(" Debe seleccionar el tipo de operación en comercio exterior. "));
    // The SAT takes foreign trade 2.0 on a definitive export only: the
    // invoice's export key must be "02" (definitiva con clave A1).
    if (w.VersionCFDI.trimmed() == QLatin1String("4.0") &&
        w.cbxCveExportacion.item(u->cbxNomExportacion->currentIndex()).trimmed() != QLatin1String("02"))
        agrega(
            QStringLiteral(" La clave de exportación debe ser 02 (Definitiva con clave A1) cuando la factura "
                           "lleva el complemento de comercio exterior. "));
    // Both the id and the key are required here and for the Incoterm, because they come from
    // separate lists and either could be blank.
    if (w.IDClavePedimento <= 0 || w.CveClavePedimento.isEmpty())
        agrega(QStringLiteral(" Debe seleccionar la clave de pedimento en comercio exterior. "));
    if (w.IDIncoterm <= 0 || w.CveIncoterm.isEmpty())
        agrega(QStringLiteral(" Debe seleccionar la clave de INCOTERM en comercio exterior. "));
    if (w.TipoCambioUSD <= Currency())
        agrega(QStringLiteral(" Debe capturar el tipo de cambio USD en comercio exterior. "));
    if (w.TotalUSD <= Currency()) agrega(QStringLiteral(" Debe capturar el total USD en comercio exterior. "));
    // States and countries are judged by their catalogue key and not by the text shown, so an
    // entry without a key counts as missing.
    const auto clave = [](QComboBox *c, const qv::ui::Lista &claves) {
        const int i = c->currentIndex();
        return i >= 0 ? claves.item(i).trimmed() : QString();
    };
    const auto blanco = [](const QString &s) { return s.trimmed().isEmpty(); };
    if (blanco(u->edtCalleEmisor->text())) agrega(QStringLiteral(" Debe estar indicada la calle del emisor. "));
    if (blanco(clave(u->cbxEstadoEmisor, w.cbxCveEstadoEmisor)))
        agrega(QStringLiteral(" Debe estar indicado el estado del emisor. "));
    if (blanco(u->edtCPEmisor->text())) agrega(QStringLiteral(" Debe estar indicado el código postal del emisor. "));
    if (blanco(clave(u->cbxPaisEmisor, w.cbxCvePaisEmisor)))
        agrega(QStringLiteral(" Debe estar indicado el país del emisor. "));
    if (blanco(u->edtCalleRecep->text())) agrega(QStringLiteral(" Debe estar indicada la calle del receptor. "));
    if (blanco(clave(u->cbxEstadoRecep, w.cbxCveEstadoRecep)))
        agrega(QStringLiteral(" Debe estar indicado el estado del receptor. "));
    if (blanco(u->edtCPRecep->text())) agrega(QStringLiteral(" Debe estar indicado el código postal del receptor. "));
    if (blanco(clave(u->cbxPaisRecep, w.cbxCvePaisRecep)))
        agrega(QStringLiteral(" Debe estar indicado el país del receptor. "));
    // The addressee's data come from the window's fields, filled when one was selected. The tax
    // registration number alone is read from the screen.
    if (w.IDDestinatario <= 0) agrega(QStringLiteral(" Debe seleccionar el destinatario en comercio exterior. "));
    if (blanco(w.NomDestinatario)) agrega(QStringLiteral(" Debe estar indicado el nombre del destinatario. "));
    if (blanco(w.CalleDestinatario)) agrega(QStringLiteral(" Debe estar indicada la calle del destinatario. "));
    if (blanco(w.EstadoDestinatario)) agrega(QStringLiteral(" Debe estar indicado el estado del destinatario. "));
    if (blanco(w.CPDestinatario)) agrega(QStringLiteral(" Debe estar indicado el código postal del destinatario. "));
    if (blanco(w.CvePaisDestinatario)) agrega(QStringLiteral(" Debe estar indicado el país del destinatario. "));
    if (blanco(u->edtNumRegIdTrib->text()))
        agrega(QStringLiteral(" Debe estar indicado el número de registro de identidad tributaria del destinatario. "));

    const qv::ui::Grid *g = u->grdAduanas;
    const auto enFila = [](const char *texto, int n) {
        return QLatin1Char(' ') + QString::fromUtf8(texto) + QStringLiteral(" (Fila ") + QString::number(n) +
               QStringLiteral("). ");
    };
    for (int r = 1; r < g->rowCount(); ++r) {
        // A row without an identification number is not a product, and none of its other cells are
        // looked at.
        if (blanco(g->cell(CENoIdentificacion, r))) continue;
        // The tariff code is examined in depth only when it is present and the version is 4.0. The
        // check takes the unit and the invoice date as well, so changing either may change its
        // result.
        if (blanco(g->cell(CEFraccion, r))) agrega(enFila("No está seleccionado correctamente la fracción", r));
        else if (w.VersionCFDI.trimmed() == QLatin1String("4.0"))
            if (const QString e = ErrorFraccionArancelaria(g->cell(CEFraccion, r), g->cell(CECveUnidad, r),
                                                           u->dtpFecha->date());
                !e.isEmpty())
                agrega(QLatin1Char(' ') + e.chopped(e.endsWith(u'.') ? 1 : 0) + QStringLiteral(" (Fila ") +
                       QString::number(r) + QStringLiteral("). "));
        // The unit needs its key and a positive id; a typed key without an id is refused.
        if (blanco(g->cell(CECveUnidad, r)) || g->cell(CEIDUnidad, r).trimmed().toInt() <= 0)
            agrega(enFila("No está seleccionado correctamente la unidad", r));
        // Quantity, customs value and dollar value must each be above zero. Each has its own
        // message with the row number, so one row can give three.
        if (importeDe(g->cell(CECantidad, r)) <= Currency()) agrega(enFila("No está capturada la cantidad", r));
        if (importeDe(g->cell(CEValorAduana, r)) <= Currency()) agrega(enFila("No está capturado el valor unitario", r));
        if (importeDe(g->cell(CEValorDolares, r)) <= Currency()) agrega(enFila("No está capturado el valor en dolares", r));
    }
    return errores;
}

// ---------------------------------------------------------------------------
// The check before saving.  It also takes the complement's values from the
// screen for the builder and the store.

bool ValidacionFactura::ValidarNotarios() {
    // Answers true when something is wrong and adds its reasons to the message already there. It
    // is more than a reading of the screen: it may register the notary and add a pending property,
    // seller or buyer, by running the same commands as the buttons. It also stores the
    // complement's values in the window's fields.
    auto *u = w.ui.get();
    w.HuboError = false;
    bool errores = false;
    const auto agrega = [&](const QString &frase) {
        w.MensajeValidacion += frase;
        w.HuboError = true;
        errores = true;
    };
    const auto enFila = [](const QString &texto, int n) {
        return QLatin1Char(' ') + texto + QStringLiteral(" (Fila ") + filaNotarios(n) + QStringLiteral("). ");
    };

    w.NomNotario = u->edtNomNotario->text().trimmed();
    w.CURPNotario = u->edtCURPNotario->text().trimmed();
    if (w.CURPNotario.isEmpty()) agrega(QStringLiteral(" Debe capturar el CURP del notario. "));
    w.NumNotaria = qv::ui::enteroDe(u->edtNumNotaria);
    if (w.NumNotaria < 1) agrega(QStringLiteral(" Debe capturar el No. de la Notaría. "));
    // Without a chosen state the key is empty and the id 0, and both messages below appear.
    const int ie = u->cbxEstadoNotaria->currentIndex();
    const QString cveEntidad = ie >= 0 ? w.cbxCveEntidadSAT.item(ie).trimmed() : QString();
    w.IDEntidadSATNotaria = ie >= 0 ? w.cbxIDEntidadSAT.item(ie).toInt() : 0;
    if (cveEntidad.isEmpty()) agrega(QStringLiteral(" Debe seleccionar el estado de la Notaría. "));
    if (w.IDEntidadSATNotaria < 1) agrega(QStringLiteral(" Debe seleccionar correctamente el estado de la Notaría. "));

    // A notary typed by hand has no id yet, so the save command runs now. The error flag is
    // lowered first, because it is how that command reports back; a missing id afterwards counts
    // as a failure too.
    if (w.IDNotario < 1) {
        w.ErrorNotario = false;
        w.btnGuardarNotarioClick();
        if (w.ErrorNotario || w.IDNotario < 1) {
            agrega(QStringLiteral(" No se registraron los datos del notario correctamente. "));
            // Leaves at once, so the instrument, the properties and the persons are not checked
            // until the notary has been registered.
            return true;
        }
    }

    w.NumInstrumento = qv::ui::enteroDe(u->edtNumInstrumento);
    if (w.NumInstrumento < 1) agrega(QStringLiteral(" Debe capturar el No. de Instrumento Notarial. "));
    // The three amounts are taken from the screen without a test here.
    w.MontoOperacion = importeDe(u->edtMontoOp->text());
    w.SubtotalOperacion = importeDe(u->edtSubtotalOp->text());
    w.IVAOperacion = importeDe(u->edtIVAOp->text());

    // A property typed in full but not added yet is added now.
    if (u->cbxTipoInmueble->currentIndex() >= 0 && !u->edtCalleInm->text().trimmed().isEmpty() &&
        !u->edtMunicipioInm->text().trimmed().isEmpty() && u->cbxEstadoInm->currentIndex() >= 0 &&
        u->cbxPaisInm->currentIndex() >= 0 && !u->edtCPInm->text().trimmed().isEmpty()) {
        // Lowered before the command, so a failure from an earlier attempt is not taken for one of
        // this attempt.
        w.ErrorInmueble = false;
        w.btnAgregarInmClick();
        if (w.ErrorInmueble) agrega(QStringLiteral(" Registre correctamente el tipo de inmueble. "));
    }
    const qv::ui::Grid *gi = u->grdInmuebles;
    bool hayInmueble = false;
    // Every row under the header is examined, with no exception for blank ones. A wholly blank row
    // therefore gets one message for each missing column.
    for (int r = 1; r < gi->rowCount(); ++r) {
        const auto vacia = [&](int c) { return gi->cell(c, r).trimmed().isEmpty(); };
        if (vacia(InmCveTipo)) agrega(enFila(QStringLiteral("No está seleccionado correctamente el tipo de inmueble"), r));
        if (vacia(InmCalle)) agrega(enFila(QStringLiteral("No está seleccionado correctamente la calle del inmueble"), r));
        if (vacia(InmMunicipio)) agrega(enFila(QStringLiteral("No está seleccionado correctamente el municipio del inmueble"), r));
        if (vacia(InmEstado)) agrega(enFila(QStringLiteral("No está seleccionado correctamente el estado del inmueble"), r));
        // The state is tested by name and by id with the same sentence, so a row lacking both
        // shows it twice.
        if (qv::ui::enteroDe(gi, InmIDEntidadSAT, r) < 1)
            agrega(enFila(QStringLiteral("No está seleccionado correctamente el estado del inmueble"), r));
        if (vacia(InmClavePais)) agrega(enFila(QStringLiteral("No está seleccionado correctamente el país del inmueble"), r));
        if (vacia(InmCodigoPostal))
            agrega(enFila(QStringLiteral("No está seleccionado correctamente el código postal del inmueble"), r));
        if (filaConTexto(gi, r, 1)) hayInmueble = true;
    }
    if (!hayInmueble) agrega(QStringLiteral(" Registre correctamente la descripción de los inmuebles. "));

    // Describes one side of the operation: its fields, its add button, its error flag, its grid
    // and its messages. The loop below can then treat sellers and buyers alike. A null field means
    // that this side does not have it, and its message is null as well.
    struct Personas {
        QCheckBox *copro;
        QLineEdit *nombre, *paterno, *rfc, *curp, *porcentaje;
        QPushButton *agregar;
        bool *error;
        qv::ui::Grid *grid;
        const char *pendiente, *nombreFila, *rfcFila, *porcFila;
        const char *sinNombre, *sinPaterno, *sinRFC, *sinCURP;
    };
    // The sellers come first and then the buyers. Buyers have no paternal surname and no CURP to
    // check here. The order of the values must follow the order of the members, since nothing else
    // ties a message to its field.
    const Personas personas[] = {
        {u->chkCoproSocConyugalE, u->edtNomEnajenante, u->edtApPaternoEnaj, u->edtRFCEnaj, u->edtCURPEnaj,
         u->edtPorcEnaj, u->btnAgregarEnaj, &w.ErrorEnajenante, u->grdEnajenantes,
         " Necesita agregar al Vendedor o Enajenante pendiente dándole clic al botón [Agregar]. ",
         "Debe capturar el Nombre del Vendedor o Enajenante", "Debe capturar el RFC del Vendedor o Enajenante",
         "Debe capturar el Porcentaje del Vendedor o Enajenante",
         " Debe capturar el Nombre del Vendedor o Enajenante. ",
         " Debe capturar el Apellido Paterno del Vendedor o Enajenante. ",
         " Debe capturar el RFC del Vendedor o Enajenante. ", " Debe capturar el CURP del Vendedor o Enajenante. "},
        {u->chkCoproSocConyugalA, u->edtNomAdquiriente, nullptr, u->edtRFCAdquiriente, nullptr, u->edtPorcAdquiriente,
         u->btnAgregarAdquiriente, &w.ErrorAdquiriente, u->grdAdquirientes,
         " Necesita agregar al Comprador o Adquiriente pendiente dándole clic al botón [Agregar]. ",
         "Debe capturar el Nombre del Comprador o Adquiriente", "Debe capturar el RFC del Comprador o Adquiriente",
         "Debe capturar el Porcentaje del Vendedor o Adquiriente",
         " Debe capturar el Nombre del Comprador o Adquiriente. ", nullptr,
         " Debe capturar el RFC del Comprador o Adquiriente. ", nullptr},
    };
    const auto blanco = [](QLineEdit *e) { return e->text().trimmed().isEmpty(); };
    for (const Personas &p : personas) {
        // The box decides where the persons are. Checked, there are several and they are in the
        // grid, each with a name, an RFC and a share above zero. Unchecked, there is one person,
        // read straight from the fields, and neither the grid nor the share is looked at.
        if (p.copro->isChecked()) {
            // A person typed in full but not added yet is added now through the button itself, so
            // the same handler runs as for a user's click. The flag is cleared just before, and if
            // it comes back raised the user is told to add that person. A person typed in part is
            // not added and gives no message here.
            if (!blanco(p.nombre) && !blanco(p.rfc) && !blanco(p.porcentaje)) {
                *p.error = false;
                p.agregar->click();
                if (*p.error) agrega(QString::fromUtf8(p.pendiente));
            }
            const qv::ui::Grid *g = p.grid;
            for (int r = 1; r < g->rowCount(); ++r) {
                if (g->cell(PerNombre, r).trimmed().isEmpty()) agrega(enFila(QString::fromUtf8(p.nombreFila), r));
                if (g->cell(PerRFC, r).trimmed().isEmpty()) agrega(enFila(QString::fromUtf8(p.rfcFila), r));
                if (importeDe(g->cell(PerPorcentaje, r)) <= Currency()) agrega(enFila(QString::fromUtf8(p.porcFila), r));
            }
        } else {
            if (blanco(p.nombre)) agrega(QString::fromUtf8(p.sinNombre));
            // The pointer is tested before the field is read, because for the buyers the surname
            // and the CURP are null.
            if (p.paterno && blanco(p.paterno)) agrega(QString::fromUtf8(p.sinPaterno));
            if (blanco(p.rfc)) agrega(QString::fromUtf8(p.sinRFC));
            if (p.curp && blanco(p.curp)) agrega(QString::fromUtf8(p.sinCURP));
        }
    }
    return errores;
}
