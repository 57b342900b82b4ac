/*
 * Writes off invoice balances one at a time and posts the accounting entry of each. Aplica reads
 * the IEPS data for the whole list, then hands each usable invoice to AplicaUna, which works out
 * the lines with AsientoDe, checks them, adds the IEPS share and writes everything before a single
 * commit. Refusals go through Falla, which gathers text in MensajeDepuracion while the loop goes
 * on. Fecha, IDCuentaDiferencias and NumPoliza must be set before Aplica is called, because the
 * invoices share them.
 */
#include "reports/DepuracionSaldos.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/Reparto.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace {
const QString kDescripcion = QStringLiteral("Depuracion de saldos");
// The document type that, with the write-off's id, ties the register row and the movements to the
// write-off record.
const QString kDepura = QStringLiteral("Depura");
}  // namespace

// Surrounding blanks are ignored but case is not: "pesos" or a blank text counts as foreign and so
// needs an exchange rate.
bool DepuracionSaldos::EsExtranjera(const QString &tipoMoneda) {
    return tipoMoneda.trimmed() != QLatin1String("Pesos");
}

// Sums the raw integers, so no rounding enters the comparison. An entry without lines, or with
// zero on both sides, does not count as balanced.
bool DepuracionSaldos::Asiento::cuadrado() const {
    qint64 cargos = 0, abonos = 0;
    for (const Tfunc::LineaContable &l : lineas)
        (l.tipoMovimiento == QLatin1String("Cargo") ? cargos : abonos) += l.importe.raw();
    return cargos == abonos && cargos > 0;
}

// For a customer's 100.00 at a rate of 20, the clean-up account is charged 2000.00, the customer
// credited 100.00 and the fluctuation account credited 1900.00. In pesos the converted amount is
// the amount itself and two lines are enough.
DepuracionSaldos::Asiento DepuracionSaldos::AsientoDe(const Factura &f, bool cliente, int idCuentaDiferencias,
                                                      int idCuentaFluctuacion) {
    Asiento a;
    const bool extranjera = EsExtranjera(f.tipoMoneda);
    a.convertido = f.importe;
    if (extranjera) {
        a.convertido = qv::enPesos(f.importe, f.tipoCambio);
        a.fluctuacion = a.convertido - f.importe;
    }
    // A supplier's balance is a debt of the company, so both sides swap.
    const QString depura = cliente ? QStringLiteral("Cargo") : QStringLiteral("Abono");
    const QString parte = cliente ? QStringLiteral("Abono") : QStringLiteral("Cargo");
    auto linea = [&](const QString &tipo, int cuenta, qv::Currency importe, qv::Rate tasa) {
        Tfunc::LineaContable l;
        l.tipoMovimiento = tipo;
        l.idCuentaContable = cuenta;
        l.importe = importe;
        l.tipoCambio = tasa;
        l.idDocumento = f.idFactura;
        l.documento = QStringLiteral("Fac");
        l.descripcion = kDescripcion;
        a.lineas.push_back(l);
    };
    // Keep this order: AplicaUna reads the position of a rejected line to choose its message. The
    // first line has no rate because its amount is already in pesos.
    linea(depura, idCuentaDiferencias, a.convertido, qv::Rate());
    linea(parte, cliente ? f.idCtaCliente : f.idCtaProveedor, f.importe, f.tipoCambio);
    if (extranjera && a.fluctuacion.raw() > 0) linea(parte, idCuentaFluctuacion, a.fluctuacion, f.tipoCambio);
    return a;
}

// Just records the text and the flag; the calling method must still return false itself.
void DepuracionSaldos::Falla(const Factura &f, const QString &texto) {
    MensajeDepuracion += QStringLiteral(" Factura ") + f.referencia + QStringLiteral(": ") + texto;
    HuboError = true;
}

// Used both for the lines built here and for the procedure call in AplicaUna, so either way of
// posting converts at the same rate.
qv::Rate DepuracionSaldos::TipoCambioIEPS(const Factura &f) {
    return EsExtranjera(f.tipoMoneda) ? f.tipoCambio : qv::Rate();
}

// False does not mean failure: AplicaUna then posts the share through GuardarContaIEPS. A share of
// zero gives true with no lines added, which keeps that call from being made.
bool DepuracionSaldos::LineasIEPS(const Factura &f, Asiento &a) {
    const auto parte = partesIEPS_.parte(f.idFactura, f.importe, f.total, TipoCambioIEPS(f));
    if (!parte) return false;
    if (parte->importe <= qv::Currency()) return true;  // nothing to move
    // Both lines carry the same amount on opposite sides, so an entry that balanced before still
    // balances.
    for (const auto &[tipo, cuenta] : {std::pair{"Cargo", parte->cargo}, std::pair{"Abono", parte->abono}}) {
        Tfunc::LineaContable l;
        l.tipoMovimiento = QString::fromLatin1(tipo);
        l.idCuentaContable = cuenta;
        l.importe = parte->importe;
        l.idDocumento = f.idFactura;
        l.documento = QStringLiteral("Fac");
        l.descripcion = kDescripcion;
        l.numDocumento = parte->numero;
        a.lineas.push_back(l);
    }
    return true;
}

QList<DepuracionSaldos::Resultado> DepuracionSaldos::Aplica(const QList<Factura> &facturas) {
    MensajeDepuracion.clear();
    HuboError = false;
    // The invoices' IEPS read once for the run: each share then goes with the
    // write-off's other lines instead of a call (and its reads) per invoice.
    partesIEPS_ = {};
    std::vector<int> ids;
    for (const Factura &f : facturas)
        if (f.idFactura > 0 && f.importe.raw() > 0) ids.push_back(f.idFactura);
    partesIEPS_.lee(ids);
    // Results match the input by position. Starting at Pendiente means that a stop by Paso leaves
    // the right state on the invoices not reached.
    QList<Resultado> r(facturas.size(), Resultado::Pendiente);
    for (qsizetype i = 0; i < facturas.size(); ++i) {
        if (Paso && !Paso()) break;
        const Factura &f = facturas[i];
        if (f.idFactura <= 0) {
            MensajeDepuracion +=
                QStringLiteral("  No se localizó la factura seleccionada: ") + f.referencia + QStringLiteral(". ");
            HuboError = true;
            r[i] = Resultado::SinEscribir;
            continue;
        }
        // Unlike a missing id, an amount of zero or less is skipped without a message and without
        // setting HuboError.
        if (f.importe.raw() <= 0) {
            r[i] = Resultado::SinEscribir;
            continue;
        }
        r[i] = AplicaUna(f) ? Resultado::Escrita : Resultado::Fallida;
    }
    return r;
}

bool DepuracionSaldos::AplicaUna(const Factura &f) {
    // The account 1 passed to AsientoDe below is a filler: the fluctuation depends on the amount
    // and rate alone, and that trial entry is thrown away.
    const bool extranjera = EsExtranjera(f.tipoMoneda);
    // Without a rate above 1 there is no fluctuation to post: the invoice
    // is left as it is, before anything is opened.
    if (extranjera && AsientoDe(f, cliente_, IDCuentaDiferencias, 1).fluctuacion.raw() <= 0) {
        Falla(f, QStringLiteral("No se se generó fluctuación, verifique. "));
        return false;
    }
    const QDateTime fecha(Fecha, QTime(0, 0));
    const int idEmpresa = dbmAdministrativo->IDEmpresa;
    // Worked out from the balance in the list, not read again here.
    const qv::Currency saldoNuevo = f.saldo - f.importe;
    try {
        qv::db::Connection &c = func->Conexion();
        qv::db::Transaction operacion(c);
        int idFluctuacion = 0;
        if (extranjera) {
            idFluctuacion =
                func->BuscaOAltaCuentaFluctuacion(cliente_ ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"),
                                                  cliente_ ? f.idCliente : f.idProveedor);
            if (idFluctuacion <= 0) {
                Falla(f, cliente_ ? QStringLiteral("Falta la cuenta de Fluctuación del Cliente. ")
                                  : QStringLiteral("Falta la cuenta de Fluctuación del Proveedor. "));
                return false;
            }
        }
        Asiento a = AsientoDe(f, cliente_, IDCuentaDiferencias, idFluctuacion);
        // Checked before a number is asked for or the write-off is recorded. The IEPS lines come
        // later and balance by themselves.
        if (!a.cuadrado()) {
            Falla(f, QStringLiteral("La póliza de la depuración no cuadra. "));
            return false;
        }
        // The IEPS share's lines after the others, where the procedure put them.
        const bool iepsEnLineas = LineasIEPS(f, a);
        // The movement number, taken inside the unit, comes back with the
        // write-off's row: one wait for both.
        qv::db::Numbering::Queued numero;
        int idDepuracion = 0;
        {
            // The number is queued first and its answer is read after finish(), which is why
            // numero is declared outside this block.
            qv::db::Pipeline conElNumero(c);
            numero = qv::db::Numbering::queueNext(c, QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
            idDepuracion =
                func->AltaDepuraSaldos(f.idFactura, f.idMoneda, f.tipoCambio, fecha, f.importe, IDCuentaDiferencias);
            conElNumero.finish();
        }
        if (!numero.answered()) {
            Falla(f, QStringLiteral("No se pudo tomar el número de movimiento. "));
            return false;
        }
        const int mov = int(numero.value());
        if (idDepuracion <= 0) {
            Falla(f, func->MensajeError);
            return false;
        }
        Tfunc::FacturaRegistro reg;
        reg.idFactura = f.idFactura;
        // A balance of 5.00 less 5.00 leaves 0 and is "Pagado"; less 3.00 it leaves 2.00 and stays
        // "Pendiente de pago".
        reg.estadoRegistro = saldoNuevo.isZero() ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago");
        reg.fechaRegistro = fecha;
        reg.tipoRegistro = QStringLiteral("Abono");
        reg.formaPago = QStringLiteral("Depuración");
        reg.cantidadPagada = f.importe;
        reg.saldoAnterior = f.saldo;
        reg.idDocumento = idDepuracion;
        reg.documento = kDepura;
        if (func->AltaFacturaRegistro(reg) <= 0) {
            Falla(f, func->MensajeError);
            return false;
        }
        int rechazada = 0;
        if (func->AltaContabilidadLineas(idEmpresa, mov, idDepuracion, kDepura, QString(), NumPoliza, fecha,
                                         Fecha.year(), Fecha.month(), a.lineas, &rechazada) <= 0) {
            // Positions follow the order of AsientoDe: 1 is the clean-up line, 2 the party and, in
            // a foreign currency, 3 the fluctuation.
            const QString frase =
                rechazada == 1 ? QStringLiteral(
                                     "No se guardó el movimiento de cargo a la cuenta de depuración de "
                                     "saldos. ")
                : rechazada == 3
                    ? (cliente_ ? QStringLiteral("No se guardó el movimiento de la fluctuacion en Clientes Dlls. ")
                                : QStringLiteral("No se guardó el movimiento de la fluctuacion en Proveedores Dlls. "))
                    : (cliente_ ? QStringLiteral("No se guardó el movimiento de abono al cliente. ")
                                : QStringLiteral("No se guardó el movimiento de cargo al proveedor. "));
            Falla(f, func->MensajeError + frase);
            return false;
        }
        // The share is posted by one route only: when LineasIEPS has dealt with it, the call is
        // skipped, otherwise it would be counted twice. The call uses the same movement number and
        // journal entry as the other lines.
        if (!iepsEnLineas && func->GuardarContaIEPS(f.idFactura, mov, f.importe, f.total, idDepuracion, kDepura,
                                                    QString(), NumPoliza, fecha, Fecha.year(), Fecha.month(), 0,
                                                    kDescripcion, qv::Currency(), false, TipoCambioIEPS(f)) <= 0) {
            Falla(f, func->MensajeError + QStringLiteral("Hubo errores en la contabilidad de ieps. "));
            return false;
        }
        // Reached when every write has been accepted; the returns above leave the unit
        // uncommitted.
        operacion.commit();
    } catch (const qv::db::DbError &e) {
        // Turning the exception into a text and false lets Aplica go on with the next invoice.
        Falla(f, e.text() + u' ');
        return false;
    }
    return true;
}
