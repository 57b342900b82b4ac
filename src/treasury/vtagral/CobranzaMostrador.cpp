/*
 * Collects one customer invoice through one or more deposit vouchers. BuscaFactura turns the typed
 * number into an invoice row, ValidaDatos checks the form and stores the period and deposit number
 * in the shared deposit state, and GuardaFichas then saves the new vouchers one by one from that
 * state. ValidaDatos therefore has to run before GuardaFichas, on the same object. Saved vouchers
 * are recognised by a positive idFicha and skipped.
 */
#include "treasury/vtagral/CobranzaMostrador.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "treasury/depositos/ContabilidadCobro.h"

using qv::Currency;
using qv::Rate;
using qv::depositos::FilaFactura;

namespace qv::vtagral {

FilaFactura FilaFacturaMostrador(int idFactura) {
    FilaFactura f;
    db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT numfaccomp, fechafactura, totalpagar, saldoapagar, iva, tipomoneda, tipocambio, "
                       "idcliente FROM vista_facturas_datos_principales WHERE idfactura = :f AND idempresa = :e"));
    q.bind(QStringLiteral("f"), idFactura).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (q.eof()) return f;
    // The id is set only once the row has been read, so a caller can tell a missing invoice by
    // idFactura 0.
    f.idFactura = idFactura;
    f.numFacComp = q.field(QStringLiteral("numfaccomp")).asString().trimmed();
    f.fecha = q.field(QStringLiteral("fechafactura")).asDate();
    f.importe = q.field(QStringLiteral("totalpagar")).asCurrency();
    f.saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
    f.iva = q.field(QStringLiteral("iva")).asCurrency();
    f.enDolares = q.field(QStringLiteral("tipomoneda")).asString() == QStringLiteral("Dólares");
    // @choice A dollar invoice is collected in dollars (the voucher's amount
    // is the dollars paid) and a peso invoice in pesos, whatever the bank
    // account's currency: the exchange lines are those of the deposit
    // window for a dollar invoice paid in dollars.
    f.sePagaEnPesos = !*f.enDolares;
    f.tipoCambio = q.field(QStringLiteral("tipocambio")).asRate();
    f.idCliente = q.field(QStringLiteral("idcliente")).asInteger();
    q.close();
    f.nomCtaIVA = depositos::cuentaIVADocumento(QStringLiteral("Fac"), idFactura, QStringLiteral("IVA POR COBRAR"));
    return f;
}

FacturaMostrador BuscaFactura(const QString &texto, bool esElectronica, Rate tipoCambio) {
    FacturaMostrador r;
    const QString t = texto.trimmed();
    if (t.isEmpty()) return r;
    const auto [serie, numero] = depositos::NumDocumentoBuscado(t);
    QString mensaje;
    const int id = func->IDFacturaClientePorNum(numero, serie, esElectronica, mensaje);
    if (id < 1) return r;
    FilaFactura f = FilaFacturaMostrador(id);
    // The row can come back empty, with the currency unset, hence value_or. A dollar invoice
    // without a positive rate returns only the flag; its row is withheld, so idFactura stays 0 and
    // nothing can be applied to it.
    if (f.enDolares.value_or(false) && tipoCambio <= Rate()) {
        r.faltaTipoCambio = true;
        return r;
    }
    r.fila = std::move(f);
    return r;
}

bool GuardadoMostrador::ValidaDatos(const QString &banco, const QString &ejercicio, const QString &mes,
                                    const QString &numPoliza, const FilaFactura &factura,
                                    const std::vector<FichaMostrador> &fichas) {
    // The checks do not stop at the first failure; their sentences add up so the user sees them
    // together.
    MensajeErrores.clear();
    QString &m = MensajeErrores;
    if (banco.trimmed().isEmpty()) m += QStringLiteral("Seleccione una cuenta de banco. ");
    if (e_.IDCuentaBanco <= 0) m += QStringLiteral(" No se encontró una cuenta para el banco seleccionado. ");
    if (ejercicio.trimmed().isEmpty()) m += QStringLiteral("Capture un ejercicio válido. ");
    if (mes.trimmed().isEmpty()) m += QStringLiteral("Capture el mes del Repporte de Cob. ");
    // The state is written even when the checks fail. Text that is not a number becomes 0 and goes
    // through the period check that way.
    e_.Ejercicio = ejercicio.trimmed().toInt();
    e_.Mes = mes.trimmed().toInt();
    if (!func->ValidaPeriodoAbierto(e_.Ejercicio, e_.Mes)) m += func->MensajeError;
    const int poliza = numPoliza.trimmed().toInt();
    if (poliza <= 0) m += QStringLiteral("Capture el número de la póliza.  ");
    if (factura.idFactura <= 0) m += QStringLiteral("No hay factura seleccionada, verifique. ");
    if (factura.saldo < Currency()) m += QStringLiteral("La factura no tiene saldo a pagar, verifique. ");
    // Only unsaved vouchers count against the balance. With a balance of 1,000.00, new vouchers of
    // 600.00 and 400.00 leave 0 and pass; 600.00 and 400.01 leave -0.01 and are refused.
    Currency nuevas;
    for (const FichaMostrador &f : fichas)
        if (f.idFicha <= 0) nuevas += f.importe;
    if (factura.saldo - nuevas < Currency())
        m += QStringLiteral("El importe aplicado es mayor al saldo de la factura, verifique. ");
    const QDate inicio(e_.Ejercicio, e_.Mes, 1);
    // An invalid year or month gives 0 days, so no day can pass. For February 2023 the limit is
    // 28, and day 29 is refused.
    const int dias = inicio.isValid() ? inicio.daysInMonth() : 0;
    for (const FichaMostrador &f : fichas) {
        if (f.idFicha > 0 || f.importe <= Currency()) continue;
        if (f.dia < 1 || f.dia > dias)
            m += QStringLiteral("Debe capturar un día válido para el mes F-") + QString::number(f.numFicha) +
                 QStringLiteral(". ");
        if (f.numFicha <= 0) m += QStringLiteral("Debe tener un número de ficha válido. ");
    }
    // The deposit and its journal entry carry the same number, the one typed for the entry.
    e_.NumDeposito = e_.NumPoliza = poliza;
    return m.isEmpty();
}

// `factura` is a copy that serves as the running balance, so the caller's row is not changed.
// `fichas` is updated in place.
bool GuardadoMostrador::GuardaFichas(FilaFactura factura, std::vector<FichaMostrador> &fichas) {
    MensajeErrores.clear();
    avisos.clear();
    int indice = 0;
    for (FichaMostrador &f : fichas) {
        if (f.importe <= Currency() || f.idFicha > 0) continue;
        const QString n = QString::number(f.numFicha);
        const QDate fecha(e_.Ejercicio, e_.Mes, f.dia);
        if (f.numFicha <= 0) MensajeErrores += QStringLiteral("Se Debe capturar el número de la ficha, verifique. ");
        if (!fecha.isValid() || fecha <= QDate(1900, 1, 1))
            MensajeErrores +=
                QStringLiteral("La ficha debe tene una fecha válida, verifique (") + n + QStringLiteral("). ");
        // The messages were cleared on entry and each failure returns, so any text here belongs to
        // this voucher. Those saved earlier in the loop remain saved.
        if (!MensajeErrores.isEmpty()) return false;
        e_.NumFicha = f.numFicha;
        e_.FechaFicha = fecha;
        e_.Dia = f.dia;
        e_.ValorFicha = f.importe;
        // The state object is reused for each voucher; without this reset the id of the previous
        // one would still be in it.
        e_.IDFicha = 0;
        e_.HayErrores = false;
        // The whole voucher goes to the invoice; its register starts from the
        // balance the previous voucher of this save left.
        factura.cobrado = f.importe;
        factura.fluctuacion = factura.perdidaUtilidad = Currency();
        factura.importePagarDlls = f.importe;
        // The saver below holds this one-row list by reference, so it has to live until guarda()
        // returns.
        std::vector<FilaFactura> filas{factura};
        e_.TotalCobradoFacturas = f.importe;
        depositos::GuardadoFicha g(e_);
        g.guardadores =
            depositos::guardadoresBase([&filas](depositos::EstadoDeposito &est, depositos::ContabilidadCobro &c) {
                depositos::GuardaCobranzaFacturas(est, filas, c);
            });
        // The index is captured by value before it is increased. It counts the vouchers that reach
        // this point, not grid rows, so skipped rows do not shift it.
        if (fallaEn) g.fallaEn = [this, indice](depositos::GuardadoFicha::Paso p) { return fallaEn(indice, p); };
        ++indice;
        if (!g.guarda()) {
            MensajeErrores += g.mensajes.join(u' ').trimmed() + QStringLiteral(" (") + n + QStringLiteral("). ");
            return false;
        }
        // The notice needs both the proposed and the final number, so it has to be made before the
        // next line overwrites the proposed one.
        if (g.numeroCambiado) avisos << db::Numbering::takenNotice(f.numFicha, e_.NumFicha, QStringLiteral("la ficha"));
        f.numFicha = e_.NumFicha;
        // Storing the id makes a later call skip this voucher, so saving again after a failure
        // continues with the ones still pending.
        f.idFicha = e_.IDFicha;
        // For an invoice of 1,000.00 with vouchers of 600.00 and 400.00, the second starts from a
        // balance of 400.00 and leaves 0.
        factura.saldo -= f.importe;
    }
    return true;
}

}  // namespace qv::vtagral
