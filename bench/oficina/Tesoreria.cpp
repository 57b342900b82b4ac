#include "bench/oficina/Tesoreria.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "payments/GuardaPago.h"
#include "payments/PagoFacturas.h"
#include "payments/PanelPago.h"
#include "payments/TfrmPagoFacturas.h"
#include "payments/TfrmReembolsoCaja.h"
#include "payments/TfrmTraspasoCta.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "purchases/GuardaFacturaProveedor.h"
#include "treasury/AltaCuentaBanco.h"
#include "treasury/depositos/CobranzaOtros.h"
#include "treasury/depositos/CuentasDeposito.h"
#include "treasury/depositos/GuardadoFicha.h"
#include "ui_TfrmPagoFacturas.h"
#include "ui_TfrmReembolsoCaja.h"
#include "ui_TfrmTraspasoCta.h"

#include <QDate>
#include <QListWidget>
#include <algorithm>

#include <functional>

using namespace qv;

namespace oficina {
namespace {

// The demo supplier of goods, in pesos: every clerk buys from it and pays it.
constexpr const char *RfcProveedor = "IIA040805DZ4";

// The frame the invoice panel works in: the payment's header as the window
// holds it, the balance still to apply being its amount less the panel's.
class MarcoTesoreria : public payments::MarcoPago {
public:
    payments::Pago p;
    payments::PanelPago *panel = nullptr;
    payments::Pago &pago() override { return p; }
    void CalculaSaldoPorAplicar() override { saldo_ = p.ImporteCheque - (panel ? panel->total() : Currency()); }
    Currency SaldoPorAplicar() const override { return saldo_; }
    Currency TipoCambioCapturado() const override { return p.TipoCambio; }

private:
    Currency saldo_;
};

QVariant valorTesoreria(const QString &sql, const std::initializer_list<std::pair<const char *, QVariant>> &p = {}) {
    db::Query q(func->Conexion(), sql);
    for (const auto &[n, v] : p) q.bind(QString::fromLatin1(n), v);
    q.open();
    return q.eof() ? QVariant() : q.value(0);
}

}  // namespace

struct Tesoreria::Datos {
    int banco = 0, pesos = 0, gasto = 0, iva16 = 0, otrosIngresos = 0;
    int otroBanco = 0;     // the peso account transfers between own accounts go to
    int bancoDolares = 0;  // the dollar account they go to (-1: the firm has none)
    int idProveedor = 0, idCtaProveedor = 0, idRFC = 0;
    QString rfc, moneda, tipo, nombre;
};

Tesoreria::Tesoreria() : d_(std::make_unique<Datos>()) {}
Tesoreria::~Tesoreria() = default;

bool Tesoreria::prepara(QString &porque) {
    Datos &d = *d_;
    d.banco = valorTesoreria(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE idempresa = 1 "
                                            "AND numbanco = 1"))
                  .toInt();
    d.pesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    d.gasto = valorTesoreria(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                            "idempresa = 1 AND numcuentacontable = '601.1'"))
                  .toInt();
    d.iva16 = func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")),
                                          QStringLiteral("16"));
    depositos::EstadoDeposito e;
    depositos::cargaCuentasFijas(e);
    // The first subaccount of other income, as the deposit window's list offers it.
    d.otrosIngresos = valorTesoreria(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas "
                                                    "contables\" WHERE idctamayor = :m AND esctamayor = 0"),
                                     {{"m", e.IDCtaOtrosIngresos}})
                          .toInt();
    db::Query q(func->Conexion(), QStringLiteral("SELECT idproveedor, idcuentacontable, rfc, tipomoneda, "
                                                 "tipoproveedor, nomproveedor FROM vista_proveedores_datos_completos "
                                                 "WHERE TRIM(rfc) = :r"));
    q.bind(QStringLiteral("r"), QString::fromLatin1(RfcProveedor));
    q.open();
    if (!q.eof()) {
        d.idProveedor = q.field(QStringLiteral("idproveedor")).asInteger();
        d.idCtaProveedor = q.field(QStringLiteral("idcuentacontable")).asInteger();
        d.rfc = q.field(QStringLiteral("rfc")).asString();
        d.moneda = q.field(QStringLiteral("tipomoneda")).asString();
        d.tipo = q.field(QStringLiteral("tipoproveedor")).asString();
        d.nombre = q.field(QStringLiteral("nomproveedor")).asString().trimmed();
    }
    q.close();
    d.idRFC = func->BuscaRFC(d.rfc);
    return completos({{"la cuenta del banco", d.banco},
                      {"la cuenta de gasto 601.1", d.gasto},
                      {"la subcuenta de IVA por recuperar 16", d.iva16},
                      {"una subcuenta de otros ingresos", d.otrosIngresos},
                      {"el proveedor de bienes", d.idProveedor}},
                     porque);
}

bool completos(std::initializer_list<std::pair<const char *, int>> requeridos, QString &porque) {
    for (const auto &[que, id] : requeridos)
        if (id <= 0) {
            porque = QStringLiteral("falta ") + QString::fromUtf8(que);
            return false;
        }
    return true;
}

// A supplier CFDI without folio, typed: the number is the window's proposal
// (the last supplier invoice's plus one), which the save replaces by the
// next free one when another clerk took it meanwhile.
Tesoreria::Hecho Tesoreria::facturaProveedor(std::mt19937 &azar) {
    const Datos &d = *d_;
    const QDate hoy = QDate::currentDate();
    FacturaProveedor f;
    f.idProveedor = d.idProveedor;
    f.idCtaProveedor = d.idCtaProveedor;
    f.rfcProveedor = d.rfc;
    f.monedaProveedor = d.moneda;
    f.tipoProveedor = d.tipo;
    f.ejercicio = hoy.year();
    f.mes = hoy.month();
    f.numPoliza = 1;
    f.fechaPoliza = QDate(hoy.year(), hoy.month(), 1).addMonths(1).addDays(-1);
    f.fechaFactura = hoy;
    f.numFactura = GuardaFacturaProveedor::NumeroMostrado();
    f.numeroPropuesto = true;
    // Multiples of 25 pesos: the 16 % IVA comes out in whole pesos.
    const int k = std::uniform_int_distribution<int>(4, 800)(azar);
    LineaFacturaProveedor l;
    l.nomGasto = l.nomFijoGasto = QStringLiteral("Honorarios externos personas físicas");
    l.tieneIVA = QStringLiteral("Sí");
    l.porcIVA = QStringLiteral("16");
    l.subtotal = Currency(25 * k);
    l.iva = Currency(4 * k);
    l.total = Currency(29 * k);
    l.idCuentaGasto = d.gasto;
    l.idCtaIVA = d.iva16;
    f.lineas << l;
    GuardaFacturaProveedor g;
    if (const RechazoFactura r = g.Revisa(f)) return {nullptr, QStringLiteral("factura de proveedor: ") + r.mensaje};
    if (!g.Guarda(f)) return {nullptr, QStringLiteral("la factura de proveedor no se guardó: ") + g.Mensaje};
    return {"factura proveedor", {}};
}

namespace {

// The header of a payment from the demo bank account dated today, as the
// payment window fills it when the account and the date are chosen.
void encabezadoPago(payments::Pago &p, int banco, int pesos, bool cheque) {
    const QDate hoy = QDate::currentDate();
    p.IDBancoCuenta = banco;
    p.IDMonedaBanco = pesos;
    p.TipoMonedaBanco = QStringLiteral("Pesos");
    p.TipoCambio = Currency(1);
    p.TipoCheque = cheque ? QStringLiteral("Cheque") : QStringLiteral("Transferencia");
    p.FormaPago = QStringLiteral("Cheque");
    p.FechaCaptura = p.FechaCheque = hoy.startOfDay();
    p.Ejercicio = hoy.year();
    p.Mes = hoy.month();
    p.Mes2Texto = QString::number(hoy.month());
    p.Cuentas = payments::CuentasPago::Busca();
}

// The panel's block and the save, under the number the window proposes:
// the account's next cheque (the month's next transfer).  A number another
// clerk took meanwhile is refused by the payment's key, and the clerk saves
// again with the next.
Tesoreria::Hecho guardaPago(MarcoTesoreria &m, payments::PanelPago &panel, const char *clase, const QString &que) {
    payments::Pago &p = m.p;
    const bool cheque = p.TipoCheque == QLatin1String("Cheque");
    m.CalculaSaldoPorAplicar();
    if (!m.SaldoPorAplicar().isZero()) return {nullptr, que + QStringLiteral(" no quedó saldada")};
    QString porque;
    for (int intento = 0; intento < 3; ++intento) {
        db::Query &q = cheque ? qry->ChequesNumMax : qry->TranNumMax;
        q.close();
        q.bind(QStringLiteral("pIDBancoCuenta"), p.IDBancoCuenta);
        if (!cheque) q.bind(QStringLiteral("pMes"), p.Mes).bind(QStringLiteral("pEjercicio"), p.Ejercicio);
        q.open();
        const int numero = q.isEmpty() ? 1 : q.field(QStringLiteral("numcheque")).asInteger() + 1;
        q.close();
        p.NumCheque = numero;
        p.HayError = false;
        p.Errores.clear();
        p.Avisos.clear();
        p.IDCheque = 0;
        if (!panel.valida(p)) return {nullptr, que + QStringLiteral(" no pasó sus revisiones: ") + p.Errores};
        payments::GuardaPago g;
        if (g.Guarda(p, {&panel})) return {clase, {}};
        porque = (p.Avisos.join(QLatin1Char(' ')) + QLatin1Char(' ') + p.Errores).simplified();
        if (func->IDChequePorNumero(p.IDBancoCuenta, numero, 0, p.Ejercicio, p.Mes, p.TipoCheque) <= 0) break;
    }
    return {nullptr, que + QStringLiteral(" no se guardó: ") + porque};
}

// The first `n` documents of the panel's pending list (the oldest, where the
// other clerks look too) applied whole by `aplica` and paid: the amount is
// set after the rows, as the clerk types it.  Nothing pending: nothing done.
Tesoreria::Hecho pagaPrimeros(MarcoTesoreria &m, payments::PanelPago &panel, QListWidget *lista, int n,
                              const std::function<void()> &aplica, const char *clase, const QString &que) {
    if (lista->count() == 0) return {};
    for (int i = 0; i < std::min(int(lista->count()), n); ++i) lista->item(i)->setSelected(true);
    m.p.ImporteCheque = Currency(100000000);
    aplica();
    m.p.ImporteCheque = panel.total();
    if (m.p.ImporteCheque <= Currency()) return {};
    return guardaPago(m, panel, clase, que);
}

}  // namespace

Tesoreria::Hecho Tesoreria::pago(std::mt19937 &azar, bool cheque) {
    const Datos &d = *d_;
    MarcoTesoreria m;
    TfrmPagoFacturas panel(nullptr, m);
    m.panel = &panel;
    payments::Pago &p = m.p;
    encabezadoPago(p, d.banco, d.pesos, cheque);
    p.IDProveedor = d.idProveedor;
    p.IDCtaProveedor = d.idCtaProveedor;
    p.IDRFC = d.idRFC;
    p.RFC = d.rfc.trimmed();
    p.TipoProducto = d.tipo.trimmed().isEmpty() ? QStringLiteral("Bienes") : d.tipo.trimmed();
    p.Beneficiario = d.nombre;
    // The supplier's pending invoices, the oldest first: where the other
    // clerks look too.
    panel.beneficiarioCambio();
    return pagaPrimeros(
        m, panel, panel.ui->lbxFacturas, std::uniform_int_distribution<int>(1, 3)(azar),
        [&panel] { panel.btnSeleccionarFacturasClick(); }, cheque ? "cheque" : "transferencia",
        cheque ? QStringLiteral("el cheque") : QStringLiteral("la transferencia"));
}

Tesoreria::Hecho Tesoreria::reembolsoCaja(std::mt19937 &azar) {
    const Datos &d = *d_;
    MarcoTesoreria m;
    TfrmReembolsoCaja panel(nullptr, m);
    m.panel = &panel;
    payments::Pago &p = m.p;
    encabezadoPago(p, d.banco, d.pesos, true);
    p.Beneficiario = QStringLiteral("CAJA CHICA");
    panel.LlenaCajasPendientes();
    return pagaPrimeros(
        m, panel, panel.ui->lbxNumCaja, std::uniform_int_distribution<int>(1, 2)(azar),
        [&panel] { panel.btnSelCajaClick(); }, "reembolso caja", QStringLiteral("el reembolso de caja chica"));
}

// Money moved to the firm's other account: the transfer, and its voucher in
// that account's deposit of the month.  The firm has one account; the first
// clerk to move money opens the second through the bank-account save.
Tesoreria::Hecho Tesoreria::traspaso(std::mt19937 &azar) {
    Datos &d = *d_;
    // Half the transfers go to the other peso account; the rest to the
    // dollar account, with the day's rate typed to four decimals as a clerk
    // reads it from the bank (17.0000 to 20.9999).
    const bool dolares = std::uniform_int_distribution<int>(0, 1)(azar) == 1;
    const auto otra = [&d](bool enPesos) {
        return valorTesoreria(
                   QStringLiteral("SELECT MIN(idcuentacontable) FROM \"bancos cuentas\" WHERE idempresa = 1 AND "
                                  "idcuentacontable > 0 AND idcuentacontable <> :b AND ") +
                       (enPesos ? QStringLiteral("idmoneda = :m") : QStringLiteral("idmoneda <> :m")),
                   {{"b", d.banco}, {"m", d.pesos}})
            .toInt();
    };
    if (d.otroBanco <= 0) d.otroBanco = otra(true);
    if (d.otroBanco <= 0) {
        treasury::CuentaBancoNueva n;
        n.numBanco = treasury::siguienteNumBanco();
        n.nomBanco = QStringLiteral("BANCO DE TRASPASOS");
        n.idMoneda = d.pesos;
        n.cuentaBancaria = QStringLiteral("0555500001");
        n.fechaRegistro = QDate(QDate::currentDate().year(), 1, 2).startOfDay();
        const int r = treasury::registraCuentaBanco(n);
        d.otroBanco = otra(true);
        if (d.otroBanco <= 0)
            return {nullptr,
                    QStringLiteral("no se abrió la segunda cuenta de banco: ") + treasury::mensajeAltaBancos(r)};
    }
    if (dolares && d.bancoDolares == 0) d.bancoDolares = std::max(otra(false), -1);
    const int destino = dolares && d.bancoDolares > 0 ? d.bancoDolares : d.otroBanco;
    MarcoTesoreria m;
    TfrmTraspasoCta panel(nullptr, m);
    m.panel = &panel;
    payments::Pago &p = m.p;
    encabezadoPago(p, d.banco, d.pesos, false);
    p.Beneficiario = QStringLiteral("TRASPASO ENTRE CUENTAS PROPIAS");
    int i = 1;
    while (i < panel.ui->cbxTrasCtaCH->count() && panel.cbxTrasCtaCHID.item(i).toInt() != destino) ++i;
    if (i >= panel.ui->cbxTrasCtaCH->count()) return {nullptr, QStringLiteral("la otra cuenta no está en la lista")};
    panel.ui->cbxTrasCtaCH->setCurrentIndex(i);
    panel.cbxTrasCtaCHExit();
    if (destino == d.bancoDolares) {
        const int diezMilesimos = std::uniform_int_distribution<int>(170000, 209999)(azar);
        panel.ui->edtTipoCambioTras->setText(
            QStringLiteral("%1.%2").arg(diezMilesimos / 10000).arg(diezMilesimos % 10000, 4, 10, QLatin1Char('0')));
        panel.edtTipoCambioTrasExit();
    }
    // Odd amounts, with centavos, as transfers are.
    const int centavos = std::uniform_int_distribution<int>(100, 500000)(azar);
    panel.ui->edtTrasCtaCH->setText(
        QStringLiteral("%1.%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0')));
    panel.edtTrasCtaCHExit();
    p.ImporteCheque = panel.total();
    return guardaPago(m, panel, destino == d.bancoDolares ? "traspaso en dólares" : "traspaso",
                      QStringLiteral("el traspaso entre cuentas"));
}

// A voucher of other income in this month's deposit, its header checked as
// the window checks it and its number the window's proposal.
Tesoreria::Hecho Tesoreria::ficha(std::mt19937 &azar) {
    using namespace depositos;
    const Datos &d = *d_;
    const QDate hoy = QDate::currentDate();
    EstadoDeposito e;
    cargaCuentasFijas(e);
    if (!cargaCuentaBanco(e, d.banco)) return {nullptr, QStringLiteral("no se encontró la cuenta del banco")};
    e.FinMes = QDate(hoy.year(), hoy.month(), 1).addMonths(1).addDays(-1);
    e.IDDeposito = valorTesoreria(QStringLiteral("SELECT iddeposito FROM depositos WHERE idbancocuenta = :b AND "
                                                 "ejercicio = :e AND mes = :m AND numdeposito = :m AND idempresa = 1"),
                                  {{"b", d.banco}, {"e", hoy.year()}, {"m", hoy.month()}})
                       .toInt();
    const qint64 propuesta =
        db::Numbering::shown(func->Conexion(), QStringLiteral("fichas deposito"), QStringLiteral("numficha"),
                             {{QStringLiteral("iddeposito"), e.IDDeposito}});
    const int pesos = std::uniform_int_distribution<int>(1, 20000)(azar);
    EncabezadoFicha h;
    h.banco = QStringLiteral("BANCO 1");
    h.ejercicio = QString::number(hoy.year());
    h.mes = h.repCob = QString::number(hoy.month());
    h.numFicha = QString::number(propuesta);
    h.dia = QString::number(hoy.day());
    h.valor = QString::number(pesos);
    h.valorFicha = Currency(pesos);
    h.tipoCobranza = QStringLiteral("Otros ingresos");
    h.tipoCobro = QStringLiteral("Efectivo");
    e.TotalOtrosIngresos = Currency(pesos);
    e.IDSubCtaOtrosIngresos = d.otrosIngresos;
    if (!ValidaEncabezadoFicha(e, h))
        return {nullptr, QStringLiteral("la ficha no pasó sus revisiones: ") + e.MensajeErrores};
    CopiaCobroActual(e);
    e.CobroOtrosIngresos = e.CobroActual;
    GuardadoFicha g(e);
    g.guardadores = guardadoresBase([](EstadoDeposito &, ContabilidadCobro &) {});
    g.guardadores.insert(
        g.guardadores.end() - 1,
        GuardadorCobranza{[](const EstadoDeposito &est) { return est.TotalOtrosIngresos > Currency(); }, true,
                          [](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaOtrosIngresos(est, c); }});
    const GuardadoFicha::Saldo saldo = g.revisaSaldo();
    if (!saldo.mensaje.isEmpty()) return {nullptr, QStringLiteral("la ficha no cuadra: ") + saldo.mensaje};
    if (!g.guarda()) return {nullptr, QStringLiteral("la ficha no se guardó: ") + g.mensajes.join(QLatin1Char(' '))};
    return {"ficha", {}};
}

}  // namespace oficina
