/*
 * Shares a payment out among supplier invoices and posts the result, in four combinations of
 * invoice and payment currency. The arithmetic stands apart from the writing: proponeFila suggests
 * a row's amount and restaPropuesta takes it off what is left, while lineasDeFila turns a paid row
 * into a list of ledger lines without touching the database. ValidaFacturas checks the rows and
 * fills the payment's beneficiary and RFC. ContabilizarFacturas then writes the register rows and
 * payment lines in one call, after which casoFacturas hands each row's ledger lines to the Pago,
 * which keeps them to be posted together.
 */
#include "payments/PagoFacturas.h"
#include "data/MovimientosContables.h"

#include "data/PartesIEPS.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/Proporcion.h"
#include "platform/money/Reparto.h"

#include <algorithm>
#include <optional>
#include <vector>

using qv::Currency;

namespace qv::payments {

namespace {
Currency centavos(Currency c) {
    return c.rounded(2);
}
Currency noNegativo(Currency c) {
    return std::max(c, Currency());
}
const Currency UnCentavo = Currency::fromRaw(100);
}  // namespace

CasoMoneda casoMoneda(bool facturaEnDolares, bool pagaEnPesos) {
    // The first letter is the invoice's currency and the second the payment's: DP is a dollar
    // invoice paid in pesos, PD a peso invoice paid in dollars.
    if (facturaEnDolares) return pagaEnPesos ? CasoMoneda::DP : CasoMoneda::DD;
    return pagaEnPesos ? CasoMoneda::PP : CasoMoneda::PD;
}

PropuestaFila proponeFila(CasoMoneda caso, Currency R, Currency RD, Currency S, Currency T, Currency F,
                          Currency fluctuacionFactura, Currency totalFactura) {
    // R is what is left of the payment in its own currency, S the invoice's balance in the
    // invoice's currency, T the payment day's rate and F the rate used for the fluctuation when
    // the invoice brings none. W comes out in dollars except in PP. With nothing left the proposal
    // stays empty.
    PropuestaFila p;
    if (R.isZero()) return p;
    switch (caso) {
        case CasoMoneda::DP: {
            // The dollars the pesos left buy, in whole cents and never more
            // than they pay for.
            const Currency dolares = RD.truncated(2);
            // With pesos left worth 52.637 dollars, the limit is 52.63: a balance of 100.00 is
            // paid 52.63 and one of 40.00 is paid in full.
            p = revaluaDP(S > dolares ? dolares : S, T, F, fluctuacionFactura, S, totalFactura);
            break;
        }
        case CasoMoneda::DD:
            p.W = S > R ? R : S;
            p.fluctuacion = parteDelPago(fluctuacionFactura, p.W, S, totalFactura);
            break;
        case CasoMoneda::PP:
            p.W = S > R ? R : S;
            break;
        case CasoMoneda::PD: {
            // The peso balance is converted to dollars before it is compared: 1,850.00 at 18.50 is
            // 100.00, so 60.00 dollars left pay 60.00. Without a rate x is 0 instead of a division
            // by zero.
            const Currency x = T > Currency() ? centavos(S / T) : Currency();
            p.W = x <= R ? x : R;
            p.fluctuacion = fluctuacionCambiaria(enPesos(p.W, T), p.W);
            break;
        }
    }
    return p;
}

void restaPropuesta(CasoMoneda caso, const PropuestaFila &p, Currency T, Currency &R, Currency &RD) {
    // In DP the three parts add up to the pesos at the payment day's rate, because revaluaDP
    // derives the loss or gain as the remainder. 100.00 dollars with a fluctuation of 1,700.00 and
    // a loss of 50.00 take 1,850.00 from R.
    if (caso == CasoMoneda::PP || caso == CasoMoneda::DP)
        R = noNegativo(R - centavos(p.W + p.fluctuacion + p.perdidaUtilidad));
    else
        R = noNegativo(R - p.W);
    // RD is left unrounded here; proponeFila cuts it to whole cents when it uses it. Without a
    // rate it is 0, so a DP row then gets nothing.
    if (caso == CasoMoneda::DD)
        RD = R;
    else
        RD = T > Currency() ? R / T : Currency();
}

// The part of the invoice's fluctuation the paid dollars take is what the
// supplier's fluctuation account gives back; the pesos the bank pays at the
// payment day's rate, less the dollars and that fluctuation, the gain or
// loss; each conversion rounded once to cents.
PropuestaFila revaluaDP(Currency W, Currency T, Currency F, Currency fluctuacionFactura, Currency S,
                        Currency totalFactura) {
    PropuestaFila p;
    p.W = W;
    // An invoice with a recorded fluctuation gives up the part that goes with the dollars paid;
    // without one, or when its total is not above 0, the fluctuation is worked out from the rate
    // F.
    p.fluctuacion = !fluctuacionFactura.isZero() && totalFactura > Currency()
                        ? parteDelPago(fluctuacionFactura, W, S, totalFactura)
                        : fluctuacionCambiaria(enPesos(W, F), W);
    p.importePesosDia = enPesos(W, T);
    // Above zero is a loss and below zero a gain. 100.00 dollars with a fluctuation of 1,700.00
    // and a rate of 18.50 give 1,850.00 - 1,800.00 = 50.00 lost; at 17.50 they give 50.00 gained.
    p.perdidaUtilidad = p.importePesosDia - (W + p.fluctuacion);
    return p;
}

QVector<LineaFactura> lineasDeFila(const FilaFactura &f, Currency T, const QString &tipoProducto) {
    // The IVA pair has to stay at the head of the list, since casoFacturas posts the leading IVA
    // lines, then the IEPS, then the rest. Lines may carry a zero amount; the caller drops those.
    const CasoMoneda caso = casoMoneda(f.enDolares, f.pagaEnPesos);
    const Currency W = f.pagado;
    QVector<LineaFactura> l;
    // A peso invoice paid from a dollar account: the dollars' pesos at the
    // payment day's rate are what the supplier is paid.
    const Currency pesosPD = caso == CasoMoneda::PD ? enPesos(W, T) : Currency();
    if (!f.subCtaIVA.trimmed().isEmpty()) {
        // The part of the IVA the invoice's entry charged in pesos: a dollar
        // invoice's IVA in pesos, a peso invoice's on the pesos paid.
        const Currency ivaPesos = !f.enDolares                     ? f.ivaFactura
                                  : !f.ivaPesosFactura.isZero() ? f.ivaPesosFactura
                                                                : enPesos(f.ivaFactura, f.tipoCambioFactura);
        // The paid amount must be in the currency of the invoice's balance and total, as it is
        // measured against them: pesos for a peso invoice, dollars for a dollar one, even though
        // that one's IVA is in pesos.
        const Currency pagadoPesos = caso == CasoMoneda::PD ? pesosPD : W;
        // A peso invoice: the payment's share of its IVA, and the payment
        // that settles it what the earlier ones left of what they moved (a
        // row without its balance is the whole invoice pending).  A dollar
        // invoice: the share of all paid with it less what was paid before.
        const Currency V =
            !f.enDolares && f.total > Currency()
                ? parteDelPago(f.ivaFactura, pagadoPesos, f.saldo > Currency() ? f.saldo : f.total, f.total,
                               f.ivaMovido)
                : parteDelPago(ivaPesos, pagadoPesos, f.saldo, f.total);
        // Both lines carry the same V, so the IVA only changes account. A first payment of 580.00
        // on a peso invoice of 1,160.00 with 160.00 of IVA moves 80.00.
        l << LineaFactura{QStringLiteral("Abono"), CuentaLinea::IVAPorRecuperar, V,
                          QStringLiteral("No se guardó el movimiento de abono al IVA por recuperar")}
          << LineaFactura{QStringLiteral("Cargo"), CuentaLinea::IVARecuperado, V,
                          QStringLiteral("No se guardó el movimiento de cargo al IVA recuperado")};
    }
    l << LineaFactura{QStringLiteral("Cargo"), CuentaLinea::Proveedor, caso == CasoMoneda::PD ? pesosPD : W,
                      QStringLiteral("No se guardó el movimiento de cargo a la cuenta del proveedor")};
    // The dollar account pays its dollars; its fluctuation account takes the
    // rest of their pesos at the payment day's rate (a charge when the rate
    // is below one).
    const auto fluctuacionBanco = [&](Currency importe) {
        l << LineaFactura{importe < Currency() ? QStringLiteral("Cargo") : QStringLiteral("Abono"),
                          CuentaLinea::FluctuacionBanco, importe.abs(),
                          QStringLiteral("No se guardó el movimiento de la fluctuacion en Bancos")};
    };
    // 100.00 dollars at 18.50 charge the supplier 1,850.00, with 1,750.00 credited here and the
    // other 100.00 being the dollars that leave the bank.
    if (caso == CasoMoneda::PD) fluctuacionBanco(fluctuacionCambiaria(pesosPD, W));
    if (f.enDolares) {
        Currency BF;
        if (caso == CasoMoneda::DD) {
            BF = fluctuacionCambiaria(enPesos(W, T), W);
            fluctuacionBanco(BF);
        }
        l << LineaFactura{QStringLiteral("Cargo"), CuentaLinea::FluctuacionProveedor, f.fluctuacion,
                          QStringLiteral("No se guardó el movimiento de la fluctuación en Proveedores de ") +
                              tipoProducto + QStringLiteral(" en Dlls")};
        // G closes the row's entry. In DD, 100.00 dollars at 18.50 give BF 1,750.00; against a
        // supplier fluctuation of 1,700.00 that is a loss of 50.00, and the charges 100.00 +
        // 1,700.00 + 50.00 equal the 1,850.00 credited on the bank side. A negative G is posted as
        // a gain with its sign removed.
        const Currency G = caso == CasoMoneda::DP ? f.perdidaUtilidad : BF - f.fluctuacion;
        if (G >= UnCentavo)
            l << LineaFactura{QStringLiteral("Cargo"), CuentaLinea::PerdidaCambiaria, G,
                              QStringLiteral("No se guardó el movimiento de la Pérdida Cambiaria")};
        else if (G <= -UnCentavo)
            l << LineaFactura{QStringLiteral("Abono"), CuentaLinea::GananciaCambiaria, G.abs(),
                              QStringLiteral("No se guardó el movimiento de la Utilidad Cambiaria")};
    }
    return l;
}

Currency importeAplicado(const FilaFactura &f) {
    const CasoMoneda caso = casoMoneda(f.enDolares, f.pagaEnPesos);
    // The result is in the currency of the paying account, so DD and PD give the plain dollars and
    // DP the full pesos rather than the dollar figure in pagado.
    if (caso == CasoMoneda::DD || caso == CasoMoneda::PD) return f.pagado;
    return f.pagado + f.fluctuacion + f.perdidaUtilidad;
}

bool fechaPosterior(const QDate &documento, const QDate &pago) {
    return documento > pago && documento.year() != pago.year() && documento.month() != pago.month();
}

bool ValidaFacturas(Pago &p, const QVector<FilaFactura> &filas, const std::function<QString(int)> &nomProveedor) {
    // Rebuilt from the rows on each run. The check stops at the first row that fails, so
    // Beneficiario may hold only part of the names when the result is false.
    p.Beneficiario.clear();
    QString anterior;
    for (const FilaFactura &f : filas) {
        if (f.pagado <= Currency()) continue;
        const QString n = f.numero;
        if (fechaPosterior(f.fecha, p.FechaCaptura.date())) {
            p.Agrega(QStringLiteral("La fecha de la factura es posterior a la del cheque, verifique. Fac. : ") + n +
                     QStringLiteral(". "));
            break;
        }
        if (f.idFactura > 0) {
            const QString nombre = nomProveedor ? nomProveedor(f.idFactura) : QString();
            // A name is compared with the previous row's only, so rows of A, A, B give "A, B".
            if (nombre != anterior)
                p.Beneficiario += (p.Beneficiario.isEmpty() ? QString() : QStringLiteral(", ")) + nombre;
            anterior = nombre;
        } else {
            p.Agrega(QStringLiteral("No se encontró la factura: ") + n + QStringLiteral(". "));
            break;
        }
        // lineasDeFila charges this amount to the supplier's fluctuation account and the row's
        // gain or loss depends on it, so a dollar row without it is refused here.
        if (f.enDolares && f.fluctuacion <= Currency()) {
            p.Agrega(QStringLiteral("No está indicada la fluctuacion de la factura: ") + n +
                     QStringLiteral(", seleccionela de nuevo. "));
            break;
        }
        p.IDRFC = f.idRFC;
        if (f.idProveedor < 1) {
            p.Agrega(QStringLiteral("No está seleccionado el proveedor de la Factura: ") + n +
                     QStringLiteral(", verifique. "));
            break;
        }
        if (f.idCtaProveedor < 1) {
            p.Agrega(QStringLiteral("No esta seleccionada la cta. del proveedor de la Factura: ") + n +
                     QStringLiteral(", verifique. "));
            break;
        }
        if (f.enDolares && f.idCtaProveedorDlls < 1) {
            p.Agrega(QStringLiteral("No esta seleccionada la cta. del proveedor en dolares de la Factura: ") + n +
                     QStringLiteral(", verifique. "));
            break;
        }
    }
    // Asked only when nothing failed before, so a refused row does not bring a second message.
    // HayError also counts errors set before this call, which make the result false.
    if (!p.HayError && p.IDRFC < 1) p.Agrega(QStringLiteral("No está seleccionado el rfc correctamente. "));
    return !p.HayError;
}

namespace {

// The supplier-invoice case of the shared posting routine for one row.
bool casoFacturas(Pago &p, FilaFactura &f) {
    // Accounts are resolved first and lines come after, so a missing account stops the row before
    // any of its ledger lines is posted or kept.
    const CasoMoneda caso = casoMoneda(f.enDolares, f.pagaEnPesos);
    const QString fac = QStringLiteral("Fac");
    if (f.idCtaProveedor < 1) {
        p.Falla(QStringLiteral("No se encontró la cuenta del proveedor seleccionado"));
        return false;
    }
    int idCuentaCargo = f.idCtaProveedor;
    if (p.IDBancoCuenta < 1) {
        p.Falla(QStringLiteral("No está seleccionada la cuenta de banco"));
        return false;
    }
    if (f.idFactura < 1) {
        p.Falla(QStringLiteral("No está seleccionada ninguna factura"));
        return false;
    }
    const auto cuentaBanco = [&p]() {
        if (p.IDCuentaFluctuacion < 1)
            p.IDCuentaFluctuacion = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Banco"), p.IDBancoCuenta);
        return p.IDCuentaFluctuacion >= 1;
    };
    if (f.enDolares) {
        if (p.IDCtaFluctuacionProveedor < 1)
            p.IDCtaFluctuacionProveedor = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Proveedor"), f.idProveedor);
        if (p.IDCtaFluctuacionProveedor < 1) {
            p.Falla(QStringLiteral("Falta la cuenta de fluctuación para el proveedor, no se pudo registrar "));
            return false;
        }
        if (f.idCtaProveedorDlls < 1)
            f.idCtaProveedorDlls = func->BuscaOAltaCuentaDolares(QStringLiteral("Proveedor"), f.idProveedor);
        if (f.idCtaProveedorDlls < 1) {
            p.Falla(QStringLiteral("Falta la cuenta de dólares para el proveedor, no se pudo registrar "));
            return false;
        }
        idCuentaCargo = f.idCtaProveedorDlls;
        if (!cuentaBanco()) {
            p.Falla(QStringLiteral("No está seleccionada la cuenta de Fluctuacion de Bancos Dlls"));
            return false;
        }
        if (p.Cuentas.IDSubCtaPerdidaCambiaria < 1) {
            p.Falla(QStringLiteral("No está seleccionada la cuenta de Pérdida Cambiaria"));
            return false;
        }
        if (p.Cuentas.IDSubCtaGananciaCambiaria < 1) {
            p.Falla(QStringLiteral("No está seleccionada la cuenta de Utilidad Cambiaria"));
            return false;
        }
    }
    if (!f.pagaEnPesos && !cuentaBanco()) {
        p.Agrega(QStringLiteral("No está seleccionada la cuenta de Fluctuacion de Bancos Dlls. "));
        return false;
    }
    int ivaPorRecuperar = 0, ivaRecuperado = 0;
    // The same test decides in lineasDeFila whether there are IVA lines. If the two differed, an
    // IVA line could be posted with account 0.
    if (!f.subCtaIVA.trimmed().isEmpty()) {
        ivaPorRecuperar = p.SubCuenta(p.Cuentas.IDCtaIVAPorRecuperar, f.subCtaIVA.trimmed());
        if (ivaPorRecuperar < 1) {
            p.Falla(QStringLiteral("No existe la subcuenta de IVA por recuperar"));
            return false;
        }
        ivaRecuperado = p.SubCuenta(p.Cuentas.IDCtaIVARecuperado, f.subCtaIVA.trimmed());
        if (ivaRecuperado < 1) {
            p.Falla(QStringLiteral("No existe la subcuenta de IVA recuperado"));
            return false;
        }
    }
    const QString descripcion = QStringLiteral("Fac ") + f.numero;
    const auto cuentaDe = [&](CuentaLinea c) {
        switch (c) {
            case CuentaLinea::IVAPorRecuperar:
                return ivaPorRecuperar;
            case CuentaLinea::IVARecuperado:
                return ivaRecuperado;
            case CuentaLinea::Proveedor:
                return idCuentaCargo;
            case CuentaLinea::FluctuacionBanco:
                return p.IDCuentaFluctuacion;
            case CuentaLinea::FluctuacionProveedor:
                return p.IDCtaFluctuacionProveedor;
            case CuentaLinea::PerdidaCambiaria:
                return p.Cuentas.IDSubCtaPerdidaCambiaria;
            case CuentaLinea::GananciaCambiaria:
                return p.Cuentas.IDSubCtaGananciaCambiaria;
        }
        return 0;
    };
    const auto mueve = [&](const LineaFactura &l) {
        // A zero line (no IVA on the paid part, no fluctuation) posts nothing:
        // the ledger refuses amounts that are not above 0.
        if (l.importe <= Currency()) return true;
        return p.Mueve(l.tipo, cuentaDe(l.cuenta), l.importe, f.idFactura, fac, descripcion, Currency(), false,
                       l.falla);
    };
    // Must run before lineasDeFila, which passes ivaMovido on when it works out a peso invoice's
    // share of IVA; its dollar branch does not read the field.
    if (ivaPorRecuperar > 0 && !f.enDolares) f.ivaMovido = IVAMovidoPorPagos(fac, f.idFactura, ivaPorRecuperar);
    const QVector<LineaFactura> lineas = lineasDeFila(f, p.TipoCambio, p.TipoProducto);
    // The index is shared by both loops: the first stops after the leading IVA lines, the IEPS
    // goes in between, and the second resumes at the same place.
    int i = 0;
    for (; i < lineas.size() &&
           (lineas[i].cuenta == CuentaLinea::IVAPorRecuperar || lineas[i].cuenta == CuentaLinea::IVARecuperado);
         ++i)
        if (!mueve(lineas[i])) return false;
    // The share in pesos, as the IVA's: a dollar invoice's at its own rate, a
    // peso invoice paid from a dollar account on the pesos paid.
    const Currency pagadoIEPS = caso == CasoMoneda::PD ? enPesos(f.pagado, p.TipoCambio) : f.pagado;
    const qv::Rate tcIEPS = f.enDolares ? qv::Rate::fromCurrency(f.tipoCambioFactura) : qv::Rate();
    const QString fallaIEPS = QStringLiteral("Hubo errores en la contabilidad de ieps");
    const std::optional<cobros::PartesIEPS::Parte> parte =
        p.LineasAgrupadas && p.PartesIEPS && !p.IEPSPorLlamada
            ? p.PartesIEPS->parte(f.idFactura, pagadoIEPS, f.total, tcIEPS)
            : std::nullopt;
    func->MensajeError.clear();
    // One Escribe stands for both IEPS lines, as in the branch with the procedure, so the count of
    // writes is the same on either path.
    if (parte) {
        // Kept with the row's other lines, as its call would post them.
        if (!p.Escribe()) {
            p.Falla(fallaIEPS);
            return false;
        }
        if (parte->importe > Currency())
            for (const auto &[tipo, cuenta] : {std::pair{"Cargo", parte->cargo}, std::pair{"Abono", parte->abono}}) {
                // Built here instead of through Mueve because the line needs numDocumento, and
                // Asienta would count another write. Its failure text has to be added too, or the
                // two lists would no longer match.
                Tfunc::MovimientoContable m = p.Linea(QString::fromLatin1(tipo), cuenta, parte->importe, f.idFactura,
                                                      fac, descripcion, Currency(), false);
                m.numDocumento = parte->numero;
                p.LineasAgrupadas->push_back(std::move(m));
                p.FallasAgrupadas << fallaIEPS;
            }
    } else {
        // Posted by its own procedure: the lines kept before it go first, so
        // the movement keeps its order.
        if (!p.PosteaLineas()) return false;
        func->MensajeError.clear();
        if (!p.Escribe() ||
            func->GuardarContaIEPS(f.idFactura, p.NumMovimiento, pagadoIEPS, f.total, p.IDCheque, QStringLiteral("CH"),
                                   p.TipoPoliza, p.NumPoliza, p.FechaCheque, p.Ejercicio, p.Mes, p.IDRFC, descripcion,
                                   Currency(), false, tcIEPS) <= 0) {
            p.Falla(fallaIEPS);
            return false;
        }
    }
    for (; i < lineas.size(); ++i)
        if (!mueve(lineas[i])) return false;
    return true;
}

}  // namespace

void ContabilizarFacturas(Pago &p, const QVector<FilaFactura> &filas) {
    p.TipoOperacion = p.TipoProducto.trimmed() == QStringLiteral("Servicios")
                          ? QStringLiteral("Proveedores de Servicios")
                          : QStringLiteral("Proveedores de Bienes");
    p.IDTipoOperacion = Pago::IDTipoOperacionDe(p.TipoOperacion);
    // The cheque row must exist already, since the register rows, payment lines and ledger lines
    // all carry its id. This exit sets the error without a message.
    if (p.IDCheque <= 0) {
        p.HayError = true;
        return;
    }
    // Every row checked and its register row and payment line made ready;
    // then all of them written in one call, and each row's ledger lines.
    std::vector<FilaFactura> pagadas;
    std::vector<Tfunc::PagoFactura> pagos;
    for (FilaFactura f : filas) {
        const Currency W = f.pagado;
        if (W <= Currency()) continue;
        const QString n = f.numero.trimmed();
        if (fechaPosterior(f.fecha, p.FechaCaptura.date()))
            p.Agrega(QStringLiteral("La factura tiene una fecha posterior a la del cheque. "));
        if (f.idCtaProveedor <= 0) p.Agrega(QStringLiteral("No está seleccionada la cuenta del proveedor. "));
        if (!f.monedaFactura)
            p.Agrega(QStringLiteral("No se especifica el tipo de moneda de la Fac: ") + n + QStringLiteral(". "));
        if (!f.monedaPago)
            p.Agrega(QStringLiteral("No se especifica el tipo de moneda con el que se paga la Fac: ") + n +
                     QStringLiteral(". "));
        // The messages of the checks above are gathered before leaving, so one row can report
        // several. The dollar account search comes after this exit because it may create an
        // account.
        if (p.HayError) return;
        if (f.enDolares && f.idCtaProveedorDlls < 1) {
            f.idCtaProveedorDlls = func->BuscaOAltaCuentaDolares(QStringLiteral("Proveedor"), f.idProveedor);
            if (f.idCtaProveedorDlls <= 0) p.Agrega(QStringLiteral("Falta la cuenta de dólares para el proveedor. "));
        }
        if (f.enDolares && p.TipoCambio <= Currency())
            p.Agrega(QStringLiteral("Debe especificarse el tipo de cambio del día del cheque. "));
        if (p.HayError) return;
        const CasoMoneda caso = casoMoneda(f.enDolares, f.pagaEnPesos);
        const Currency T = p.TipoCambio;
        // The balance is in the invoice's currency, so only PD converts: 60.00 dollars at 18.50
        // take 1,110.00 from a balance of 1,850.00 and leave 740.00.
        const Currency pagadoEnMoneda = caso == CasoMoneda::PD ? enPesos(W, T) : W;
        const Currency saldoNuevo = f.saldo - pagadoEnMoneda;
        if (saldoNuevo < Currency()) {
            p.Agrega(QStringLiteral("El importe a pagar es mayor al saldo de la factura: ") + n + QStringLiteral(". "));
            return;
        }
        Tfunc::PagoFactura pago;
        Tfunc::FacturaRegistro &r = pago.registro;
        r.idFactura = f.idFactura;
        // Only a balance of exactly zero settles the invoice; with 0.01 left it stays pending and
        // FacturasPendientesProveedor goes on listing it.
        r.estadoRegistro = saldoNuevo.isZero() ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago");
        r.fechaRegistro = p.FechaCheque;
        r.tipoRegistro = QStringLiteral("Abono");
        r.formaPago = p.FormaPago;
        r.cantidadPagada = pagadoEnMoneda;
        r.saldoaPagar = saldoNuevo;
        r.saldoAnterior = f.saldo;
        r.saldoNuevo = saldoNuevo;
        r.idCheque = p.IDCheque;
        Tfunc::ChequeDetalle &d = pago.detalle;
        d.idCheque = p.IDCheque;
        d.idFactura = f.idFactura;
        d.idCuentaContable = f.enDolares ? f.idCtaProveedorDlls : f.idCtaProveedor;
        // The register row above holds the amount in the invoice's currency, this line in the
        // paying account's: 100.00 dollars paid in pesos at 18.50 are 100.00 there and 1,850.00
        // here.
        d.cantidadPagada = importeAplicado(f);
        d.idTipoOperacion = p.IDTipoOperacion;
        d.referencia = QStringLiteral("Fac ") + n;
        f.numero = n;
        // pagadas and pagos must keep the same order and length: a refused row and the returned
        // ids are matched to the invoices by position.
        pagadas.push_back(std::move(f));
        pagos.push_back(std::move(pago));
    }
    if (pagos.empty()) return;
    std::vector<std::pair<int, int>> ids;
    int rechazado = 0;
    const int r = p.Escribe() ? func->AltaPagosFacturas(pagos, ids, &rechazado) : -1;
    // Each row needs its own pair of ids for the loop below, so a short list is treated as a
    // failure even when the call reported success.
    if (r < 1 || ids.size() != pagos.size()) {
        // A refusal that names no row names no invoice.
        const std::optional<std::size_t> k = qv::data::indiceRechazado(rechazado, pagadas.size());
        const QString n = k ? QStringLiteral(" No. Factura = ") + pagadas[*k].numero + QStringLiteral(". ") : QString();
        if (r == -1 || r == -131 || r == -132 || r == -133)
            p.Agrega(QStringLiteral(" Hubo errores en la actualización del estado de registro de la Factura,") + n);
        else
            p.Agrega(func->MensajeError);
        return;
    }
    // The rows' ledger lines are kept and posted together: a few
    // statements for the payment instead of one call per line.  Whatever is
    // kept when the save stops early is dropped with the unit.
    std::vector<Tfunc::MovimientoContable> lineas;
    struct Agrupa {
        Pago &p;
        // Runs on every way out, so the payment does not keep pointers to lineas and partesIEPS,
        // which are local to this function.
        ~Agrupa() {
            p.LineasAgrupadas = nullptr;
            p.FallasAgrupadas.clear();
            p.PartesIEPS = nullptr;
        }
    } agrupa{p};
    p.LineasAgrupadas = &lineas;
    // The paid invoices' IEPS read once for the payment.
    cobros::PartesIEPS partesIEPS;
    if (!p.IEPSPorLlamada) {
        std::vector<int> facturas;
        for (const FilaFactura &f : pagadas) facturas.push_back(f.idFactura);
        partesIEPS.lee(facturas);
        p.PartesIEPS = &partesIEPS;
    }
    for (std::size_t i = 0; i < pagadas.size(); ++i) {
        FilaFactura &f = pagadas[i];
        p.IDChequeDetalle = ids[i].second;
        // Set before the case runs, because Linea copies the RFC into each line as it is made.
        p.IDRFC = f.idRFC;
        ContabilizarCargosOperacion(p, [&p, &f] { return casoFacturas(p, f); });
        if (p.HayError) return;
    }
    // casoFacturas may have sent earlier lines already; this posts what is still kept. A refusal
    // can come after PasoContabilizado was set, so HayError is what tells whether the lines went
    // in.
    if (!p.PosteaLineas()) p.HayError = true;
}

// The rows of Tqry.FacturasProvPend read from the invoice table itself,
// ordered as the supplier issued them: the full view costs twenty times as
// much for a list box.
void FacturasPendientesProveedor(std::unique_ptr<qv::db::Query> &consulta, int idProveedor, QStringList &numeros,
                                 QStringList &ids) {
    // The caller owns the query, so the statement is built on the first call and later calls only
    // bind new values.
    if (!consulta)
        consulta = std::make_unique<qv::db::Query>(
            func->Conexion(), QStringLiteral("SELECT idfactura, numfaccomp, tipocomprobante FROM facturas "
                                             "WHERE idproveedor = :p AND tipofactura = 'Proveedor' "
                                             "AND estadoregistro = 'Pendiente de pago' "
                                             "AND idempresa = :e AND idsucursal = :s "
                                             "ORDER BY fechafactura, serie, numfactura"));
    qv::db::Query &q = *consulta;
    q.close();
    q.bind(QStringLiteral("p"), idProveedor)
        .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    // The two lists run in parallel: a position in ids belongs to the same position in numeros, so
    // both are emptied and filled together.
    numeros.clear();
    ids.clear();
    q.open();
    // The columns by position, and the kind compared without making an
    // upper-case copy of it: the list is filled each time the supplier changes.
    const int cId = q.fieldIndex(QStringLiteral("idfactura")), cNumero = q.fieldIndex(QStringLiteral("numfaccomp")),
              cTipo = q.fieldIndex(QStringLiteral("tipocomprobante"));
    static const QString notaCargo = QStringLiteral("NOTA CARGO"), prefijo = QStringLiteral("NotaCargo-");
    for (; !q.eof(); q.next()) {
        const QString num = q.value(cNumero).toString();
        // Outer spaces and case do not matter here: " nota cargo " turns number A15 into
        // "NotaCargo-A15".
        const bool nota = q.value(cTipo).toString().trimmed().compare(notaCargo, Qt::CaseInsensitive) == 0;
        numeros << (nota ? prefijo + num : num);
        ids << QString::number(q.value(cId).toLongLong());
    }
    q.close();
}

}  // namespace qv::payments
