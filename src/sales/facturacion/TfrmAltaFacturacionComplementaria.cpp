// The printed invoice window's complementary document: the IVA-rate
// difference charged on an earlier printed invoice of the same series, issued
// at 15 %.  Its only line carries that IVA; the save credits only the IVA.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/CFDIRelacionado.h"
#include "documents/FilaConsulta.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "sales/facturacion/TfrmAltaFacturacion.h"
#include "ui_TfrmAltaFacturacion.h"

using qv::Currency;
using namespace qv::documents;

namespace {

// Another company of the firm database holds a printed invoice of that
// number and series.
bool deOtraEmpresa(qint64 numero, const QString &serie) {
    // The count gives one row even when nothing matches, so it can be read without testing for the
    // end. There is no condition on the state, so cancelled invoices count too.
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE numfactura = :n "
                                                     "AND serie = :s AND eselectronica = 0 AND tipofactura = 'Cliente' "
                                                     "AND idempresa <> :e"));
    q.bind(QStringLiteral("n"), numero).bind(QStringLiteral("s"), serie);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    return q.field(QStringLiteral("n")).asInt64() > 0;
}

// Tells whether a control can take the focus. Visibility is asked relative to its window, so a
// control on a hidden panel fails, while one in a window not yet shown can pass. A null pointer
// gives false.
bool disponibleCom(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}

// The original's display and the difference's amounts, emptied.
void vaciaOriginal(Ui::TfrmAltaFacturacion *u) {
    // The invoice number box is left out on purpose of this list's use: CargarFacturaOriginal
    // empties the rest while the number typed stays, and LimpiarComplementaria clears that box
    // itself.
    for (QLineEdit *e : {u->edtFechaFacO, u->edtNumClienteO, u->edtRFCO, u->edtNomClienteO, u->edtSubtotalO, u->edtIVAO,
                         u->edtRetencionesO, u->edtTotalO, u->edtSubtotal15O, u->edtSubtotal10O, u->edtSubtotal0O,
                         u->edtSubtotalC, u->edtIVAC, u->edtTotalC})
        e->clear();
}

}  // namespace

// The kind is known by its position in the combo: the second entry must remain the complementary
// one.
bool TfrmAltaFacturacion::EsComplementaria() const {
    return ui->cbxTipoComprobante->currentIndex() == 1;
}

void TfrmAltaFacturacion::ConectarComplementaria() {
    auto *u = ui.get();
    // editingFinished also comes when the focus leaves the box, which can happen while the window
    // closes; cerrando_ prevents a lookup and its messages at that point.
    connect(u->edtNumFacturaO, &QLineEdit::editingFinished, this, qv::ui::conCapturaNumerica(this, [this] {
                if (!cerrando_) edtNumFacturaOExit();
            }));
    // The focus goes on to the subtotal only if an original was accepted. After a refusal
    // IDFacturaOriginal is 0 and the focus stays where CargarFacturaOriginal put it.
    qv::ui::onEnter(u->edtNumFacturaO, qv::ui::conCapturaNumerica(this, [this] {
                        edtNumFacturaOExit();
                        if (IDFacturaOriginal > 0 && disponibleCom(ui->edtSubtotalC)) ui->edtSubtotalC->setFocus();
                    }));
    connect(u->edtSubtotalC, &QLineEdit::editingFinished, this,
            qv::ui::conCapturaNumerica(this, [this] { CalcularComplementaria(); }));
    qv::ui::onEnter(u->edtSubtotalC, qv::ui::conCapturaNumerica(this, [this] {
                        CalcularComplementaria();
                        ui->btnAgregarC->setFocus();
                    }));
    // `activated` comes only from a choice made by the user, so code that sets this combo must
    // call cbxTieneIVACChange itself. The rate is set first because the calculation reads it.
    connect(u->cbxTieneIVAC, &QComboBox::activated, this, [this] {
        cbxTieneIVACChange();
        CalcularComplementaria();
    });
    connect(u->cbxPorcIVAC, &QComboBox::activated, this, [this] { CalcularComplementaria(); });
    connect(u->btnAgregarC, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnAgregarCClick(); }));
}

// The complementary rate: the one-point difference ("1") with IVA, else 0.
void TfrmAltaFacturacion::cbxTieneIVACChange() {
    auto *u = ui.get();
    if (u->cbxTieneIVAC->currentIndex() < 0) return;
    // The first entry means with IVA. If the rate is not in the list, findText gives -1 and the
    // combo is left with nothing chosen, which CalcularComplementaria treats as no rate.
    u->cbxPorcIVAC->setCurrentIndex(
        u->cbxPorcIVAC->findText(u->cbxTieneIVAC->currentIndex() == 0 ? QStringLiteral("1") : QStringLiteral("0")));
}

void TfrmAltaFacturacion::edtNumFacturaOExit() {
    auto *u = ui.get();
    // An empty box means no original and looks nothing up. Text that is not a number returns with
    // the earlier NumFacturaOriginal kept. A number above 0 is looked up again even when it has
    // not changed, which proposes the subtotal afresh.
    if (u->edtNumFacturaO->text().trimmed().isEmpty()) {
        NumFacturaOriginal = 0;
    } else {
        int n = 0;
        if (!qv::ui::enteroDe(u->edtNumFacturaO, n)) return;
        NumFacturaOriginal = n;
    }
    if (NumFacturaOriginal > 0) CargarFacturaOriginal();
}

void TfrmAltaFacturacion::CargarFacturaOriginal() {
    auto *u = ui.get();
    // Saved before IDCliente is reset below. With no line taken it is 0, and an original of any
    // customer is accepted.
    const int clienteAnterior = Lineas.empty() ? 0 : IDCliente;
    // Reset before the lookup, so that a refusal leaves no original selected and btnAgregarCClick
    // will not take a line.
    IDFacturaOriginal = IDCliente = IDCtaCliente = IDVendedor = IDRFCOriginal = 0;
    // The salesman is taken away on screen too: one is captured afresh.
    NumVendedor = 0;
    NomVendedor.clear();
    u->edtNumVendedor->clear();
    u->edtNomVendedor->clear();
    RFCCliente.clear();
    vaciaOriginal(u);
    // Setting the index from code does not emit `activated`, so the rate is put in step by the
    // direct call.
    u->cbxTieneIVAC->setCurrentIndex(0);
    cbxTieneIVACChange();
    Serie = u->edtSerie->text().trimmed();
    // The query is returned by reference and is not owned here, so both the refusal and the normal
    // path close it.
    qv::db::Query &q = qv::documents::abreFacturaPorFolio(Serie, NumFacturaOriginal, false);
    // The original must be this company's, standing, at 15 % and, with a
    // line already taken, of that line's customer.
    QString rechazo;
    // The first test that fails gives the reason. The missing row has to come first, because the
    // later tests read its fields. Either state column is enough to count as cancelled, and the
    // rate must be exactly 15.
    if (q.eof() || qv::documents::enteroCampo(q, "idfactura") < 1)
        // The lookup reads this company's invoices only; another company's
        // invoice of that number and series is named as such.
        rechazo = deOtraEmpresa(NumFacturaOriginal, Serie)
                      ? QStringLiteral("La factura original es de otra empresa.")
                      : QStringLiteral("No se encontró la factura original ") + QString::number(NumFacturaOriginal) +
                            QStringLiteral(" de la serie \"") + Serie + QStringLiteral("\".");
    else if (qv::documents::textoCampo(q, "estadoregistro").trimmed().toUpper() == QStringLiteral("CANCELADO") ||
             qv::documents::textoCampo(q, "estadofactura").trimmed().toUpper() == QStringLiteral("CANCELADO"))
        rechazo = QStringLiteral("La factura original está cancelada.");
    else if (qv::documents::importeCampo(q, "porcentajeiva") != Currency(15))
        rechazo = QStringLiteral("La factura debe tener el 15% de iva");
    else if (clienteAnterior > 0 && qv::documents::enteroCampo(q, "idcliente") != clienteAnterior)
        rechazo = QStringLiteral("La factura original es de otro cliente que la ya capturada.");
    if (!rechazo.isEmpty()) {
        q.close();
        // Lines already taken still belong to the earlier customer, so the id goes back to theirs,
        // or to 0 when there are none.
        IDCliente = clienteAnterior;
        qv::ui::message(rechazo, qv::ui::Icon::Warning);
        u->edtNumFacturaO->selectAll();
        if (disponibleCom(u->edtNumFacturaO)) u->edtNumFacturaO->setFocus();
        return;
    }
    IDFacturaOriginal = qv::documents::enteroCampo(q, "idfactura");
    IDCliente = qv::documents::enteroCampo(q, "idcliente");
    IDRFCOriginal = qv::documents::enteroCampo(q, "idrfc");
    u->edtFechaFacO->setText(
        q.field(QStringLiteral("fechafactura")).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    u->edtNomClienteO->setText(qv::documents::textoCampo(q, "nomclientecte"));
    u->edtSubtotalO->setText(qv::conMascara(qv::documents::importeCampo(q, "subtotal")));
    u->edtIVAO->setText(qv::conMascara(qv::documents::importeCampo(q, "iva")));
    // Both withholdings are shown as one sum, and the box stays blank when there are none.
    const Currency retenciones = qv::documents::importeCampo(q, "retiva") + qv::documents::importeCampo(q, "retisr");
    if (retenciones > Currency()) u->edtRetencionesO->setText(qv::conMascara(retenciones));
    u->edtTotalO->setText(qv::conMascara(qv::documents::importeCampo(q, "totalpagar")));
    q.close();
    // A shared query again: closed before the new customer is bound, and closed after its fields
    // are read.
    qv::db::Query &c = qry->ClientesporID;
    c.close();
    c.bind(QStringLiteral("pIDCliente"), IDCliente);
    c.open();
    if (!c.eof()) {
        u->edtNumClienteO->setText(QString::number(qv::documents::enteroCampo(c, "numcliente")));
        IDCtaCliente = qv::documents::enteroCampo(c, "idcuentacontable");
        // The RFC is taken only when the customer has an account. Without one IDCtaCliente is 0
        // and ValidarComplementaria refuses the document.
        RFCCliente = IDCtaCliente > 0 ? qv::documents::textoCampo(c, "rfc") : QString();
        TipoPersonaCliente = qv::documents::textoCampo(c, "tipopersona");
        u->edtRFCO->setText(RFCCliente);
    }
    c.close();
    const Currency s15 = func->SubtotalFacturaPorIVA(IDFacturaOriginal, Currency(15)),
                   s10 = func->SubtotalFacturaPorIVA(IDFacturaOriginal, Currency(10)),
                   s0 = func->SubtotalFacturaPorIVA(IDFacturaOriginal, Currency(0));
    u->edtSubtotal15O->setText(qv::conMascara(s15) + QStringLiteral(" (15%)"));
    if (s10 > Currency()) u->edtSubtotal10O->setText(qv::conMascara(s10) + QStringLiteral(" (10%)"));
    if (s0 > Currency()) u->edtSubtotal0O->setText(qv::conMascara(s0) + QStringLiteral(" (0%)"));
    // The proposed base leaves out what was sold at 0 %. With 1,000 at 15 %, 500 at 10 % and 200
    // at 0 % it is 1,500, and a rate of 1 then gives 15.00 of IVA. Setting the text does not emit
    // editingFinished, hence the direct call to calculate.
    u->edtSubtotalC->setText(qv::conMascara(s15 + s10));
    CalcularComplementaria();
}

// The complementary line: the rate's share of the subtotal typed, as IVA
// only (stated at cents, as the printed document shows it).
LineaFacturacion TfrmAltaFacturacion::CalcularComplementaria() {
    // Writes the IVA and total boxes and returns the line without adding it to Lineas, so it can
    // run at each change. The handlers ignore the result; btnAgregarCClick keeps it.
    auto *u = ui.get();
    LineaFacturacion l;
    const Currency subtotal = qv::ui::importeDe(u->edtSubtotalC);
    // Without IVA, or with no rate chosen, porcIVA keeps its default and the line comes to zero.
    if (u->cbxTieneIVAC->currentIndex() == 0 && u->cbxPorcIVAC->currentIndex() >= 0)
        l.porcIVA = qv::ui::importeDe(u->cbxPorcIVAC);
    // A subtotal of 1,234.56 at 1 gives 12.3456, rounded to 12.35. Total and price both take the
    // rounded figure, so one unit at that price equals the total.
    l.iva = (l.porcIVA * subtotal / Currency(100)).rounded(2);
    l.total = l.iva;
    l.cantidad = Currency(1);
    l.precio = l.iva;
    l.idCuentaIVA = func->IDSubCuentaPorNomFijo(IDCtaIVAPorCobrar, l.porcIVA.toString(0));
    // Ties the line to its original. ValidarComplementaria reads it from here at the save, when
    // the window's own field has already been reset.
    l.idFacturaOriginal = IDFacturaOriginal;
    l.codigo = QStringLiteral("1");
    // For a rate of 1 and invoice 250 this reads "Dif. del 1% del IVA a la Fac. No. 250".
    l.redaccion = QStringLiteral("Dif. del ") + l.porcIVA.toString(0) + QStringLiteral("% del IVA a la Fac. No. ") +
                  QString::number(NumFacturaOriginal);
    u->edtIVAC->setText(qv::conMascara(l.iva));
    u->edtTotalC->setText(qv::conMascara(l.total));
    return l;
}

void TfrmAltaFacturacion::btnAgregarCClick() {
    auto *u = ui.get();
    // CargarFacturaOriginal sets this id only for an original that passed its checks, so a number
    // merely typed or refused does not get through.
    if (IDFacturaOriginal < 1) {
        qv::ui::message(QStringLiteral("No está seleccionada la factura original para esta complementaria. "));
        if (disponibleCom(u->edtNumFacturaO)) u->edtNumFacturaO->setFocus();
        return;
    }
    // The difference is credited to the subaccount of "IVA POR COBRAR" whose
    // fixed name is its rate ("1"); a chart without it cannot take it.
    if (u->cbxTieneIVAC->currentIndex() == 0 && u->cbxPorcIVAC->findText(QStringLiteral("1")) < 0) {
        qv::ui::message(QStringLiteral("No existe la subcuenta \"1\" de IVA POR COBRAR para la diferencia del IVA."));
        if (disponibleCom(u->edtSubtotalC)) u->edtSubtotalC->setFocus();
        return;
    }
    // Calculated again at the click, so the line takes what the boxes hold now.
    LineaFacturacion l = CalcularComplementaria();
    // This refuses an empty subtotal, the choice without IVA and a base too small to reach a cent:
    // 0.40 at 1 gives 0.004, which rounds to zero.
    if (l.total <= Currency()) {
        qv::ui::message(QStringLiteral("El total no debe estar en cero"));
        if (disponibleCom(u->edtSubtotalC)) u->edtSubtotalC->setFocus();
        return;
    }
    // Numbered before it is added: the first line is 1.
    l.numPartida = int(Lineas.size()) + 1;
    Lineas.push_back(l);
    MostrarLineas();
    LimpiarComplementaria();
    CalcularTotales();
    u->btnGuardar->setFocus();
}

// Empties only the capture of the original. Lineas, IDCliente, IDCtaCliente and IDRFCOriginal are
// kept, because the checks of the save still need them after a line has been added.
void TfrmAltaFacturacion::LimpiarComplementaria() {
    auto *u = ui.get();
    IDFacturaOriginal = 0;
    NumFacturaOriginal = 0;
    u->edtNumFacturaO->clear();
    vaciaOriginal(u);
    u->cbxTieneIVAC->setCurrentIndex(0);
    cbxTieneIVACChange();
    IDProducto = IDCuentaPartida = 0;
}

// The checks of a complementary document that replace the customer's: its
// lines name their original invoice, the customer is the original's.
QString TfrmAltaFacturacion::ValidarComplementaria(QWidget *&foco, int idRFCLeido) {
    // The original is read from the first line and not from IDFacturaOriginal, which
    // LimpiarComplementaria set to 0 when the line was added. An empty text returned means the
    // checks passed; otherwise `foco` names the box to go to.
    if (Lineas.empty() || Lineas.front().idFacturaOriginal < 1) {
        foco = ui->edtNumFacturaO;
        return QStringLiteral("No está seleccionada la factura original para esta complementaria. ");
    }
    // Both come from the original's customer, so the way to correct them is to enter the original
    // again, and the focus goes there.
    if (IDCliente < 1 || IDCtaCliente < 1) {
        foco = ui->edtNumFacturaO;
        return QStringLiteral("No ha seleccionado correctamente al cliente. ");
    }
    if (RFCComplementaria(idRFCLeido) < 1) {
        foco = ui->edtNumFacturaO;
        return QStringLiteral("No se encuentra el rfc seleccionado. ");
    }
    return QString();
}

// The RFC a complementary document states: its original's, else the
// customer's register row.
int TfrmAltaFacturacion::RFCComplementaria(int idRFCLeido) const {
    // With 40 on the original and 7 read, the result is 40; with 0 on the original it is 7. If
    // both are 0 the check above refuses the document.
    return IDRFCOriginal > 0 ? IDRFCOriginal : idRFCLeido;
}
