#include "treasury/depositos/GuardadoFicha.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "treasury/depositos/ContabilidadCobro.h"
#include "treasury/depositos/CuentasDeposito.h"

#include <exception>

using qv::Currency;

namespace qv::depositos {
namespace {

// A whole number typed in a header field; blank (or not a number) is 0.
int enteroFicha(const QString &texto, bool &vacio) {
    vacio = texto.trimmed().isEmpty();
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

bool ValidaEncabezadoFicha(EstadoDeposito &e, const EncabezadoFicha &h) {
    e.MensajeErrores.clear();
    QString &m = e.MensajeErrores;
    if (h.banco.trimmed().isEmpty()) m += QStringLiteral("Seleccione una cuenta de banco. ");
    if (e.IDCuentaBanco <= 0) m += QStringLiteral(" No se encontró una cuenta para el banco seleccionado. ");
    bool vacio = false;
    e.Ejercicio = enteroFicha(h.ejercicio, vacio);
    if (vacio) m += QStringLiteral("Capture un ejercicio válido. ");
    e.Mes = enteroFicha(h.mes, vacio);
    if (vacio) m += QStringLiteral("Capture el mes del Reporte de Cob. ");
    if (!func->ValidaPeriodoAbierto(e.Ejercicio, e.Mes)) m += func->MensajeError;
    e.NumDeposito = enteroFicha(h.repCob, vacio);
    if (vacio) m += QStringLiteral("Capture un número de reporte de cobranza válido. ");
    e.NumFicha = enteroFicha(h.numFicha, vacio);
    if (vacio) m += QStringLiteral("Debe mostrarse el número de ficha que se guardará. ");
    if (e.NumFicha <= 0) m += QStringLiteral("Debe tener un número de ficha válido. ");
    e.Dia = enteroFicha(h.dia, vacio);
    const QDate fecha(e.Ejercicio, e.Mes, e.Dia);
    if (!fecha.isValid() || fecha <= QDate(1900, 1, 1))
        m += QStringLiteral("Deeb capturar una fecha válida para la ficha. ");
    else
        e.FechaFicha = fecha;
    if (e.Mes != e.NumDeposito) m += QStringLiteral("El mes y el No. de Rep. de cobranza deben ser iguales. ");
    if (e.FechaFicha.month() != e.Mes)
        m += QStringLiteral("La fecha de la ficha no corresponde al mes del reporte de cobranza. ");
    if (e.FechaFicha.year() != e.Ejercicio)
        m += QStringLiteral("La fecha de la ficha no corresponde al ejercicio del reporte de cobranza. ");
    if (h.valor.trimmed().isEmpty()) m += QStringLiteral("Capture la cantidad que se pagó en la ficha. ");
    e.ValorFicha = h.valorFicha;
    e.TipoCobranza = h.tipoCobranza.trimmed();
    if (e.TipoCobranza.isEmpty()) m += QStringLiteral("Seleccione el tipo de cobranza que corresponde a la ficha. ");
    if (e.TipoCobranza != QLatin1String("Remisiones")) {
        const QString forma = h.tipoCobro.trimmed();
        if (forma.isEmpty()) m += QStringLiteral("Seleccione el tipo de pago que corresponde a la ficha. ");
        if (forma != QLatin1String("Efectivo")) {
            if (h.indiceBancoOrigen <= 0 || h.bancoOrigen.trimmed().isEmpty())
                m += QStringLiteral("Seleccione el banco origen en el que se realizó el pago de la ficha. ");
            if (h.numCobro.trimmed().isEmpty()) m += QStringLiteral("Seleccione el número del movimiento del pago. ");
        }
        e.CobroActual.formaPago = h.tipoCobro;
        e.CobroActual.numCobro = enteroFicha(h.numCobro, vacio);
        e.CobroActual.idBancoSAT = h.indiceBancoOrigen > 0 ? h.idBancoSAT : 0;
        e.CobroActual.numCtaOrig = h.numCtaOrig.trimmed();
    }
    // A balance left by remainders forgiven within the tolerance is the
    // save's question; one the user's edits pushed past it is refused here.
    CalculaSaldoFicha(e);
    if (!e.SaldoFicha.isZero() && !h.toleranciaValida)
        m += e.SaldoFicha > Currency()
                 ? QStringLiteral("El total de los conceptos cobrados es menor al total de la ficha. ")
                 : QStringLiteral("El total de los conceptos cobrados es mayor al total de la ficha. ");
    return m.isEmpty();
}

void CopiaCobroActual(EstadoDeposito &e) {
    const QString &t = e.TipoCobranza;
    DatosCobro *destino = nullptr;
    if (t == QLatin1String("Facturas"))
        destino = &e.CobroFacturas;
    else if (t == QLatin1String("Anticipo de clientes"))
        destino = &e.CobroAnticipos;
    else if (t.startsWith(QLatin1String("Facturas por Factoraje")))
        destino = &e.CobroFactoraje;
    else if (t == QLatin1String("Recibos"))
        destino = &e.CobroRecibos;
    else if (t == QLatin1String("Remisiones"))
        destino = &e.CobroRemisiones;
    if (destino) *destino = e.CobroActual;
}

GuardadoFicha::Saldo GuardadoFicha::revisaSaldo() {
    e.HayErrores = false;
    e.DiferenciaGastosND = Currency();
    CalculaSaldoFicha(e);
    if (e.SaldoFicha.isZero()) return {};
    if (!e.EsBancoFiscal)
        return {QStringLiteral("El saldo de la ficha debe ser cero, no se puede ir a otros ingresos en esta cuenta de "
                               "banco"),
                false};
    return {QStringLiteral("Se enviará la diferencia a la Cta. Gastos No Deducibles"), true};
}

QString GuardadoFicha::aceptaDiferencia() {
    e.DiferenciaGastosND = e.SaldoFicha;
    CalculaSaldoFichaGuardar(e);
    if (!e.SaldoFicha.isZero())
        return QStringLiteral("Hay error al filtrar las cantidades de la ficha, consulte a su administrador");
    if (!e.DiferenciaGastosND.isZero() && e.IDSubCtaGastosND < 1)
        return QStringLiteral("No se encuentra la cuenta de Gastos No Deducibles en el catálogo");
    return {};
}

// The voucher row and the bank's cargo for its whole value, kept to be
// posted with the first collection's lines.
bool GuardadoFicha::cargoBanco(ContabilidadCobro &conta) {
    e.IDFicha = falla(Paso::Ficha)
                    ? 0
                    : func->AltaFichas(e.IDDeposito, dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal,
                                       e.NumFicha, e.FechaFicha.startOfDay(), e.ValorFicha, e.TipoCambio,
                                       dbmAdministrativo->NomUsuario, Currency(), Currency(), Currency());
    if (e.IDFicha <= 0) {
        e.falla(QStringLiteral(" ") + func->MensajeError);
        return false;
    }
    e.DescripcionMovimiento = QStringLiteral("Ficha No. ") + QString::number(e.NumFicha);
    const QString sinCargo = QStringLiteral("No se guardó el movimiento de cargo a la cuenta del banco. ");
    if (falla(Paso::CargoBanco)) {
        e.falla(sinCargo);
        return false;
    }
    conta.agrupaLineas(true);
    return conta.linea("Cargo", e.IDCuentaBanco, e.ValorFicha, QStringLiteral("RC"), e.IDDeposito, false, sinCargo);
}

bool GuardadoFicha::guarda() {
    mensajes.clear();
    numeroCambiado = false;
    const int propuesto = e.NumFicha, depositoAntes = e.IDDeposito;
    const QString noGuardada = QStringLiteral("No se guardó la ficha de depósito");
    ContabilidadCobro conta(e);
    // Whatever failed, nothing of the voucher stays: the unit of work rolls
    // back, and the screen keeps what was captured for another try.
    const auto deshace = [&](QStringList textos) {
        mensajes = textos;
        e.IDFicha = 0;
        e.NumFicha = propuesto;
        e.IDDeposito = depositoAntes;
        return false;
    };
    try {
        db::Transaction unidad(func->Conexion(), nivelDelLlamador);
        e.HayErrores = false;
        e.MensajeErrores.clear();
        e.IDFichaPaso3 = 0;
        e.IDDeposito = falla(Paso::Deposito) ? 0
                       : depositoConocido > 0
                           ? depositoConocido
                           : func->AltaDepositos(e.NumDeposito, dbmAdministrativo->IDEmpresa,
                                                 dbmAdministrativo->IDSucursal, e.IDCuentaBanco, e.Ejercicio, e.Mes);
        if (e.IDDeposito < 1)
            return deshace({e.MensajeErrores + QStringLiteral("No se guardó el depósito correctamente")});
        // The numbers are taken inside the write: two users saving vouchers
        // of one deposit at once wait for each other and never share one.
        e.NumMovimiento = func->SiguienteNumMovimiento();
        dbmAdministrativo->NumMovimientoActual = e.NumMovimiento;
        e.NumPoliza = e.NumDeposito;
        e.TipoPoliza = QStringLiteral("RC");
        if (!numeroTecleado)
            e.NumFicha = int(db::Numbering::proposed(func->Conexion(), QStringLiteral("fichas deposito"),
                                                     QStringLiteral("numficha"),
                                                     {{QStringLiteral("iddeposito"), e.IDDeposito}}, propuesto));
        if (!cargoBanco(conta))
            return deshace({noGuardada, e.MensajeErrores.trimmed().isEmpty()
                                            ? QStringLiteral("Hubo errores al guardar la ficha")
                                            : e.MensajeErrores});
        // The voucher ends at step 4 inside this same unit: its mark of step
        // 3 would never be seen by anyone, so the journal does not write it.
        e.IDFichaPaso3 = e.IDFicha;
        e.HayErrores = false;
        e.MensajeErrores.clear();
        for (const GuardadorCobranza &g : guardadores)
            if (g.aplica(e) && (g.siempre || !e.HayErrores)) {
                if (!g.soloLineas && !conta.postea()) break;
                conta.agrupaLineas(g.soloLineas);
                g.guarda(e, conta);
            }
        // What is still kept goes now: the checks below read the movement.
        if (!e.HayErrores) conta.postea();
        conta.agrupaLineas(false);
        if (falla(Paso::Cobranzas)) e.HayErrores = true;
        // The save step, the voucher's balance and its movement's, in one
        // wait: the deposit detail and the cheques' link write nothing these
        // read, and any refusal below undoes the step with the rest.  The
        // answers are judged in the order the save has always given them.
        Tfunc::CierreFicha cierre;
        if (!e.HayErrores) cierre = func->CierraFicha(e.IDFicha, 4, e.NumMovimiento);
        if (!e.HayErrores && (cierre.descuadrada || falla(Paso::Cuadre)))
            e.falla(QStringLiteral(" No se guardó correctamente el detalle de la ficha. "));
        if (e.HayErrores)
            return deshace({e.MensajeErrores.trimmed().isEmpty()
                                ? QStringLiteral("Hubo errores al guardar los datos. No se guardó la ficha")
                                : e.MensajeErrores,
                            noGuardada});
        if (falla(Paso::DetalleDeposito) || func->AltaDepositosDetalles(e.IDDeposito, e.IDFicha) < 0)
            return deshace({QStringLiteral("Hubo errores en el registro de detalle del depósito"), noGuardada});
        if (falla(Paso::Movimiento) || !cierre.diferenciaMovimiento.isZero()) {
            // The ledger's own words for the entry, with its figures.
            const QString cuadre = qv::procedures::revisaCuadre(func->Conexion());
            return deshace(
                {noGuardada, e.MensajeErrores +
                                 (cuadre.isEmpty() ? QStringLiteral("Los cargos y los abonos no son iguales. ")
                                                   : cuadre + QStringLiteral(". ")) +
                                 QStringLiteral("No se guardó la ficha. ")});
        }
        // The link of the cheques' lines to this voucher is a write of the
        // unit like any other: refused, nothing of the voucher stays.
        if (func->ModAjusteFichaCH(e.IDFicha, 0) <= 0) return deshace({func->MensajeError, noGuardada});
        if (falla(Paso::Terminado) || !cierre.paso) return deshace({func->MensajeError, noGuardada});
        unidad.commit();
    } catch (const std::exception &ex) {
        return deshace({QString::fromUtf8(ex.what()), noGuardada});
    }
    if (e.NumFicha != propuesto) {
        numeroCambiado = true;
        mensajes << QStringLiteral("Otro usuario guardó la ficha %1 de este depósito; ésta se guardó con el número %2.")
                        .arg(propuesto)
                        .arg(e.NumFicha);
    }
    mensajes << QStringLiteral("La ficha se guardó correctamente");
    return true;
}

void GuardaDiferenciaGastosND(EstadoDeposito &e, ContabilidadCobro &conta) {
    tipoDelCatalogo(e, QStringLiteral("Otros ingresos"));
    if (e.IDFicha <= 0) {
        e.HayErrores = true;
        return;
    }
    e.DescripcionMovimiento = QStringLiteral("Otros Ing.");
    Tfunc::FichaDetalle det;
    det.idFicha = e.IDFicha;
    det.idCuentaContable = e.IDSubCtaGastosND;
    // A voucher that applies more than it is worth subtracts the difference,
    // so its lines still add up to its value.
    det.cantidadPagada = e.DiferenciaGastosND.abs();
    det.restar = e.DiferenciaGastosND < Currency();
    det.formaPago = e.CobroDiferencia.formaPago;
    det.numCobro = e.CobroDiferencia.numCobro;
    det.idBanco = det.idBancoSATOrig = e.CobroDiferencia.idBancoSAT;
    det.numCtaOrig = e.CobroDiferencia.numCtaOrig;
    det.idCobranza = e.IDCobranza;
    det.descripcion = e.DescripcionMovimiento;
    e.IDFichaDetalle = func->AltaFichasDetalles(det);
    if (e.IDFichaDetalle <= 0)
        return e.falla(func->MensajeError + QStringLiteral("Hubo errores al guardar el pago de otros ingresos. "));
    e.TipoCobranza = QStringLiteral("Otros ingresos dif");
    conta.GuardaContabilidadCobro();
}

std::vector<GuardadorCobranza> guardadoresBase(
    const std::function<void(EstadoDeposito &, ContabilidadCobro &)> &facturas) {
    std::vector<GuardadorCobranza> g;
    g.push_back({[](const EstadoDeposito &e) { return e.TotalCobradoFacturas > Currency(); }, true, facturas});
    g.push_back(guardadorDiferencia());
    return g;
}

GuardadorCobranza guardadorDiferencia() {
    return {[](const EstadoDeposito &e) { return !e.DiferenciaGastosND.isZero(); }, false, &GuardaDiferenciaGastosND};
}

}  // namespace qv::depositos
