// A save run for company 1 branch 1 touches the same rows of its own with and
// without the other companies' and branches' data beside it, and none of
// theirs: each save runs once on a demo firm alone and once on another with
// the others' copies, and the rows it wrote, deleted and changed are compared
// table by table.  A save that looked a number, name or key up across the
// companies would write or change another row the second time (another
// company's invoice paid, its balance moved).
#include "tests/aislamiento/FirmaDosEmpresas.h"
#include "tests/data/modules/ModulosFixture.h"
#include "tests/freight/GuiaDePrueba.h"

#include "data/Tfunc.h"
#include "data/TfuncActivos.h"
#include "freight/GuardadoGuia.h"
#include "payments/AnticipoProveedor.h"
#include "payments/GuardaPago.h"
#include "payments/PagoFacturas.h"
#include "payments/PanelPago.h"
#include "payments/cajachica/GuardaCajaChica.h"
#include "payments/cajachica/ReciboCaja.h"
#include "platform/db/Numbering.h"
#include "platform/money/Currency.h"
#include "purchases/CompraExpress.h"
#include "purchases/GuardaFacturaProveedor.h"
#include "purchases/RegistroDeudor.h"
#include "purchases/notas/GuardadoNotasXML.h"
#include "treasury/GuardadoEstadoCuenta.h"
#include "treasury/activos/GuardadoActivo.h"
#include "treasury/prestamos/GuardadoPresBan.h"

#include <functional>

namespace {

using qv::Currency;
using qv::db::Query;
using qv::test::FirmaDosEmpresas;

Currency pesos(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

// The payment window's panels as the window fills them: invoice rows paid,
// and an advance to the supplier.
class PanelFacturas : public qv::payments::PanelPago {
public:
    QVector<qv::payments::FilaFactura> filas;
    QWidget *panel() override { return nullptr; }
    QWidget *primerControl() override { return nullptr; }
    Currency total() const override {
        Currency t;
        for (const auto &f : filas) t += qv::payments::importeAplicado(f);
        return t;
    }
    void limpia() override { filas.clear(); }
    bool valida(qv::payments::Pago &p) override {
        return qv::payments::ValidaFacturas(p, filas, [](int id) { return func->NomProveedorFactura(id); });
    }
    void contabiliza(qv::payments::Pago &p) override { qv::payments::ContabilizarFacturas(p, filas); }
};

class PanelAnticipo : public qv::payments::PanelPago {
public:
    Currency importe;
    QWidget *panel() override { return nullptr; }
    QWidget *primerControl() override { return nullptr; }
    Currency total() const override { return importe; }
    void limpia() override { importe = Currency(); }
    bool valida(qv::payments::Pago &) override { return true; }
    void contabiliza(qv::payments::Pago &p) override {
        qv::payments::ContabilizarAnticipos(p, importe, false, p.Beneficiario);
    }
};

class Guardados : public qv::test::ModulosDb {
protected:
    void SetUp() override {
        ModulosDb::SetUp();
        if (IsSkipped()) return;
        dbm_->EjercicioMin = 2010;
        dbm_->EjercicioMax = 2026;
        func->Reloj = [] { return QDate(2026, 6, 15); };
        FirmaDosEmpresas::siembra(business());
        siembraCuentas();
    }

    // What the families' saves need of company 1's chart that the demo's
    // lacks: a bank-loan subaccount and the bank commissions one.  Written
    // before the others' copies, so each copy has its own.
    void siembraCuentas() {
        const auto subcuenta = [this](const char *mayor, const char *nombre) {
            const int idMayor = func->IDCuentaPorNomFijo(QString::fromUtf8(mayor));
            if (func->IDSubCuentaPorNomFijo(idMayor, QString::fromUtf8(nombre)) > 0) return;
            const int id = func->AltaSubCtas(idMayor, 0, QString::fromUtf8(nombre), false, false, false, false);
            ASSERT_GT(id, 0) << func->MensajeError.toStdString();
            Query q(business(), QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = :f "
                                               "WHERE idcuentacontable = :c"));
            q.bind(QStringLiteral("f"), QString::fromUtf8(nombre)).bind(QStringLiteral("c"), id);
            q.exec();
        };
        subcuenta("PRESTAMOS BANCARIOS CORTO PLAZO", "Banco Demo Crédito");
        if (CuentasPresBan::Busca().comisiones <= 0) subcuenta("GASTOS ADMINISTRATIVOS", "Comisiones bancarias");
        // The statement's commission IVA goes to "IVA RECUPERADO" at 16 %.
        subcuenta("IVA RECUPERADO", "16");
        // A fixed-asset class offered to the asset purchase with its type,
        // and a sundry creditor of company 1 to buy it from.
        exec(
            QStringLiteral("UPDATE \"cuentas contables filtro\" SET filtroactivos = 1 WHERE idcuentacontable IN "
                           "(SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 AND "
                           "esctamayor = 1 AND nomcuentafijo = 'EQUIPO DE COMPUTO')"));
        subcuenta("EQUIPO DE COMPUTO", "EQUIPO DE COMPUTO");
        const int acreedores = func->IDCuentaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS"));
        exec(QStringLiteral("UPDATE \"cuentas contables filtro\" SET filtroacreeddiv = 1 WHERE idcuentacontable = :m"),
             {{"m", acreedores}});
        DatosDeudor d;
        d.tipoPersona = QStringLiteral("Moral");
        d.razonSocial = QStringLiteral("ARRENDADORA DE ACTIVOS DEMO SA DE CV");
        d.rfc = QStringLiteral("AAD010101AB1");
        d.domicilio = QStringLiteral("Reforma");
        d.colonia = QStringLiteral("Centro");
        d.localidad = QStringLiteral("Puebla");
        RegistroDeudor r;
        ASSERT_GT(r.Guarda(acreedores, func->IDMonedaPorTipo(QStringLiteral("Pesos")), d), 0)
            << r.Mensaje.toStdString();
        // Driver 1's advances subaccount with an advance of 400.00 of 5 June
        // 2026, for his liquidation to apply.
        const int chofer =
            int(uno(QStringLiteral("SELECT idchofer FROM choferes WHERE idempresa = 1 AND numchofer = 1")));
        ASSERT_GT(chofer, 0);
        const int deudores = func->AltaSubCtas(func->IDCuentaPorNomFijo(QStringLiteral("DEUDORES VARIOS")), 0,
                                               QStringLiteral("Anticipos Juan"), false, false, false, false);
        ASSERT_GT(deudores, 0) << func->MensajeError.toStdString();
        ASSERT_GT(func->AltaCuentasEntidades(deudores, chofer, QStringLiteral("CHOFER")), 0);
        ASSERT_GT(func->AltaDeudoresDiversos(1, 1, deudores, 0, QString(), 1, 2026, 6, QDate(2026, 6, 5).startOfDay(),
                                             pesos("400"), 0, 0, QString(), QStringLiteral("Chofer")),
                  0)
            << func->MensajeError.toStdString();
    }

    // A stationery receipt of petty cash as its grid computes it: the total
    // typed with its IVA at 16 % to a legal person.
    qv::cajachica::ReciboCaja reciboPapeleria(const char *numero, const char *total) {
        const qv::cajachica::CuentasCaja cuentas = qv::cajachica::CuentasCaja::Busca();
        const int papeleria =
            func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS")),
                                        QStringLiteral("Papelería y artículos de oficina"));
        qv::cajachica::CapturaRecibo c;
        c.total = pesos(total);
        c.totalVacio = false;
        c.tieneIVA = QStringLiteral("Sí");
        c.porcIVA = Currency(16);
        c.hayPorcIVA = true;
        c.tipoPersonaEmpresa = dbm_->TipoPersona = QStringLiteral("Moral");
        c.tipoPersonaRFC = QStringLiteral("Moral");
        c.nomFijo = QStringLiteral("Papelería y artículos de oficina");
        c.idCuenta = papeleria;
        qv::cajachica::ReciboCaja r;
        r.numFactura = QString::fromLatin1(numero);
        r.tipoGasto = r.nomFijo = c.nomFijo;
        r.tieneIVA = c.tieneIVA;
        r.tipoPersona = c.tipoPersonaRFC;
        r.rfc = QStringLiteral("IIA040805DZ4");
        r.idRFC = int(uno(QStringLiteral("SELECT MIN(idrfc) FROM rfc WHERE rfc = 'IIA040805DZ4'")));
        r.idCuenta = papeleria;
        r.idCuentaIVA = func->IDSubCuentaPorNomFijo(cuentas.IVAPorRecuperar, QStringLiteral("16"));
        qv::cajachica::AplicaCalculo(r, qv::cajachica::CalculaRecibo(c));
        return r;
    }

    // Company 1's subaccount by its number.
    int cuentaPorNumero(const char *numero) {
        Query q(business(), QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                           "idempresa = 1 AND numcuentacontable = :n"));
        q.bind(QStringLiteral("n"), QString::fromLatin1(numero));
        q.open();
        return q.eof() ? 0 : q.value(0).toInt();
    }

    // A supplier invoice of June 2026 of company 1's supplier with that RFC,
    // one expense line of 1,000.00 with 160.00 of IVA at 16 %.
    FacturaProveedor facturaProveedor(qint64 numero) {
        FacturaProveedor fa;
        Query q(business(), QStringLiteral("SELECT idproveedor, idcuentacontable, rfc, tipomoneda, tipoproveedor FROM "
                                           "vista_proveedores_datos_completos WHERE idempresa = 1 AND "
                                           "TRIM(rfc) = 'IIA040805DZ4'"));
        q.open();
        fa.idProveedor = q.field(QStringLiteral("idproveedor")).asInteger();
        fa.idCtaProveedor = q.field(QStringLiteral("idcuentacontable")).asInteger();
        fa.rfcProveedor = q.field(QStringLiteral("rfc")).asString();
        fa.monedaProveedor = q.field(QStringLiteral("tipomoneda")).asString();
        fa.tipoProveedor = q.field(QStringLiteral("tipoproveedor")).asString();
        fa.ejercicio = 2026;
        fa.mes = 6;
        fa.numPoliza = 1;
        fa.fechaPoliza = QDate(2026, 6, 30);
        fa.fechaFactura = QDate(2026, 6, 10);
        fa.serie = QStringLiteral("A");
        fa.numFactura = numero;
        LineaFacturaProveedor l;
        l.nomGasto = l.nomFijoGasto = QStringLiteral("Honorarios externos personas físicas");
        l.tieneIVA = QStringLiteral("Sí");
        l.porcIVA = QStringLiteral("16");
        l.subtotal = pesos("1000");
        l.iva = pesos("160");
        l.total = pesos("1160");
        l.idCuentaGasto = cuentaPorNumero("601.1");
        l.idCtaIVA = func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")),
                                                 QStringLiteral("16"));
        fa.lineas << l;
        return fa;
    }

    // A cheque of June 2026 on company 1's first bank account, numbered
    // after its last one.
    qv::payments::Pago cheque(const char *importe) {
        qv::payments::Pago p;
        p.IDBancoCuenta =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE idempresa = 1 "
                                   "AND idsucursal = 1 AND numbanco = 1")));
        p.TipoMonedaBanco = QStringLiteral("Pesos");
        p.TipoCheque = QStringLiteral("Cheque");
        p.NumCheque =
            int(uno(QStringLiteral("SELECT COALESCE(MAX(numcheque), 0) + 1 FROM cheques WHERE idempresa = 1 "
                                   "AND idsucursal = 1")));
        p.FechaCaptura = p.FechaCheque = QDate(2026, 6, 20).startOfDay();
        p.Ejercicio = 2026;
        p.Mes = 6;
        p.ImporteCheque = pesos(importe);
        p.Beneficiario = QStringLiteral("INDISTRIA ILUMINADORA DE ALMACENES");
        p.Cuentas = qv::payments::CuentasPago::Busca();
        return p;
    }

    // A loan month of June 2026 on company 1's first bank account, as the
    // window leaves it after its preview.
    MesPresBan mesPrestamo(const char *capital, const char *intereses, const char *comisiones, const char *iva,
                           const QVector<LineaBancoPres> &lineas) {
        MesPresBan r;
        CapturaPresBan &c = r.captura;
        c.idCuentaBanco =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE idempresa = 1 "
                                   "AND idsucursal = 1 AND numbanco = 1")));
        c.idCuentaPrestamo =
            func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("PRESTAMOS BANCARIOS CORTO PLAZO")),
                                        QStringLiteral("Banco Demo Crédito"));
        c.ejercicio = 2026;
        c.mes = 6;
        c.fechaPoliza = QDate(2026, 6, 30);
        c.numPoliza = r.numMostrado = GuardadoPresBan::NumeroPropuesto(2026, 6);
        c.capital = pesos(capital);
        c.intereses = pesos(intereses);
        c.comisiones = pesos(comisiones);
        c.iva = pesos(iva);
        c.lineas = lineas;
        r.bancoTexto = QStringLiteral("BANCO DEMO - 0001");
        r.limiteCredito = pesos("50000");
        CalculoPresBan::Vista(c, r.bancoTexto, QStringLiteral("Banco Demo Crédito")).aplicaA(c);
        return r;
    }

    qint64 uno(const QString &sql) {
        Query q(business(), sql);
        q.open();
        return q.eof() ? 0 : q.value(0).toLongLong();
    }

    // One save of company 1 branch 1, the windows whose save it is (space
    // apart; empty for a write of the data layer no window calls alone); its
    // result above 0 when it wrote.
    struct Guardado {
        const char *nombre;
        const char *ventanas;
        std::function<int()> guarda;
    };

    // The saves, each with what a window would pass: the documents of
    // company 1 branch 1 found by their numbers as its windows find them.
    QList<Guardado> guardados() {
        // A bank account names its ledger subaccount.
        auto banco = [this] {
            return int(
                uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"bancos cuentas\" WHERE idempresa = 1 "
                                   "AND idsucursal = 1")));
        };
        // Company 1's first customer invoice, found by its number as the
        // payment and note windows find it.
        auto factura = [this] {
            Query q(business(), QStringLiteral("SELECT numfactura, serie, eselectronica FROM facturas WHERE "
                                               "idfactura = (SELECT MIN(idfactura) FROM facturas WHERE idempresa = 1 "
                                               "AND idsucursal = 1 AND tipofactura = 'Cliente')"));
            q.open();
            QString mensaje;
            return func->IDFacturaClientePorNum(q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() != 0,
                                                mensaje);
        };
        QList<Guardado> todos{
            {"AltaCheques", "",
             [=, this] {
                 Tfunc::Cheque c;
                 c.idEmpresa = 1;
                 c.idSucursal = 1;
                 c.idBancoCuenta = banco();
                 c.tipoCheque = QStringLiteral("Cheque");
                 c.numCheque =
                     int(uno(QStringLiteral("SELECT COALESCE(MAX(numcheque), 0) + 1 FROM cheques "
                                            "WHERE idempresa = 1 AND idsucursal = 1")));
                 c.fecha = QDateTime(QDate(2026, 6, 14), QTime(10, 0));
                 c.totalCheque = qv::Currency::fromString(QStringLiteral("1234.57"));
                 c.beneficiario = QStringLiteral("PAPELERA DEL CENTRO");
                 c.usuario = QStringLiteral("prueba");
                 return func->AltaCheques(c);
             }},
            {"AltaDepositos", "TfrmAltaDepositosCFDI",
             [=, this] {
                 return func->AltaDepositos(int(uno(QStringLiteral("SELECT COALESCE(MAX(numdeposito), 0) + 1 FROM "
                                                                   "depositos WHERE idempresa = 1"))),
                                            1, 1, banco(), 2026, 6);
             }},
            // A credit note of 11.60 applied to the invoice found by its
            // number: the note and the invoice's register row.
            {"AltaNotaAplicada", "TfrmAltaNotas",
             [=, this] {
                 const int idFactura = factura();
                 if (idFactura <= 0) return 0;
                 Tfunc::Nota n;
                 n.idEmpresa = n.idSucursal = 1;
                 n.idCliente =
                     int(uno(QStringLiteral("SELECT idcliente FROM facturas WHERE idfactura = %1").arg(idFactura)));
                 n.numNota =
                     int(uno(QStringLiteral("SELECT COALESCE(MAX(numnota), 0) + 1 FROM notas "
                                            "WHERE idempresa = 1")));
                 n.tipoNota = QStringLiteral("Crédito");
                 n.tipoFactura = QStringLiteral("Cliente");
                 n.fecha = QDateTime(QDate(2026, 6, 14), QTime(9, 0));
                 n.idMoneda =
                     int(uno(QStringLiteral("SELECT idmoneda FROM facturas WHERE idfactura = %1").arg(idFactura)));
                 n.serie = QStringLiteral("NC");
                 n.subtotal = n.totalPagar = qv::Currency::fromString(QStringLiteral("11.60"));
                 const int idNota = func->AltaNota(n);
                 if (idNota <= 0) return 0;
                 Tfunc::FacturaRegistro r;
                 r.idFactura = idFactura;
                 r.fechaRegistro = QDateTime(QDate(2026, 6, 14), QTime(12, 0));
                 r.cantidadPagada = n.totalPagar;
                 r.formaPago = QStringLiteral("Nota");
                 r.idNota = idNota;
                 r.estadoRegistro = QStringLiteral("Pendiente de pago");
                 return func->AltaFacturaRegistro(r);
             }},
            // The month's closing, the opening balances and the closing
            // entries of the year.
            {"AltaCierresMes", "TfrmAltaCerrarMeses",
             [this] { return func->AltaCierresMes(2026, 6, true, QDateTime(QDate(2026, 6, 30), QTime())); }},
            {"AltaSaldoInicial", "TfrmAltaModifSaldosIni2", [this] { return func->AltaSaldoInicial(2026, 1); }},
            {"CierreMensualIVA", "", [this] { return func->CierreMensualIVA(2026, 6); }},
            {"GenPolCierreRes", "TfrmSupervisionPolCierre", [this] { return func->GenPolCierreRes(2026); }},
            {"GeneraPolizaCierreImpuestos", "TfrmSupervisionPolCierre",
             [this] { return func->GeneraPolizaCierreImpuestos(2026); }},
            // The subaccounts window clears a filter flag of the company's
            // accounts before it sets the chosen ones: the fixed-asset flag
            // the seed set on company 1's computer equipment.
            {"EjecutaUpdateFiltro", "TfrmAltaSubCtas",
             [this] { return qry->EjecutaUpdateFiltro(QStringLiteral("filtroactivos"), 1); }},
        };
        // The documents first: the closings after them close June 2026.
        return familias() + todos;
    }

    // The saves of the window families: purchases, payments, petty cash and
    // bank loans, each as its window hands it over.
    QList<Guardado> familias() {
        // Company 1's supplier invoice by its number, as the payment window
        // lists the supplier's.
        auto facturaProveedorNum = [this](qint64 numero) {
            return int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE idempresa = 1 AND idsucursal = 1 AND "
                                          "tipofactura = 'Proveedor' AND serie = 'A' AND numfactura = %1")
                               .arg(numero)));
        };
        return {
            // A supplier invoice of 1,160.00 (1,000.00 + 16 % IVA).
            {"GuardaFacturaProveedor", "TfrmAltaFacProvCFDI",
             [this] {
                 FacturaProveedor fa = facturaProveedor(9101);
                 GuardaFacturaProveedor g;
                 if (const RechazoFactura r = g.Revisa(fa)) {
                     ADD_FAILURE() << r.mensaje.toStdString();
                     return 0;
                 }
                 if (!g.Guarda(fa)) ADD_FAILURE() << g.Mensaje.toStdString();
                 return g.IDFactura;
             }},
            // The express purchases' month: one invoice of 580.00 (500.00 +
            // 80.00 of IVA) of that supplier on its row.
            {"GuardaCompraExpress", "TfrmAltaFacProvExpressCFDI TfrmAltaFacProvExpressM",
             [this] {
                 const FacturaProveedor fa = facturaProveedor(9102);
                 FilaCompraExpress f;
                 f.serie = QStringLiteral("A");
                 f.numFactura = 9102;
                 f.numFacturaTexto = QStringLiteral("A9102");
                 f.fecha = QDate(2026, 6, 11);
                 f.idProveedor = fa.idProveedor;
                 f.nomProveedor = QStringLiteral("INDISTRIA ILUMINADORA DE ALMACENES");
                 f.idCtaProveedor = fa.idCtaProveedor;
                 f.rfcProveedor = fa.rfcProveedor;
                 f.monedaProveedor = fa.monedaProveedor;
                 f.idRFC = int(uno(QStringLiteral("SELECT MIN(idrfc) FROM rfc WHERE rfc = 'IIA040805DZ4'")));
                 f.idCuentaGasto = fa.lineas.first().idCuentaGasto;
                 f.idCtaIVA = fa.lineas.first().idCtaIVA;
                 f.nomGasto = f.nomFijoGasto = fa.lineas.first().nomGasto;
                 f.tieneIVA = QStringLiteral("Sí");
                 f.porcIVA = pesos("16");
                 f.subtotal = f.subtotal16 = pesos("500");
                 f.iva = pesos("80");
                 f.total = pesos("580");
                 f.ejercicio = 2026;
                 f.mes = 6;
                 QVector<FilaCompraExpress> filas{f};
                 GuardaCompraExpress g;
                 g.Ejercicio = 2026;
                 g.Mes = 6;
                 g.NumPoliza = 1;
                 g.IDTipoPoliza = func->IDTipoPolizaPorTipo(QStringLiteral("Prov"));
                 g.FechaPoliza = QDate(2026, 6, 30);
                 g.TipoProveedor = fa.tipoProveedor.trimmed();
                 g.TipoPersonaEmpresa = QStringLiteral("Moral");
                 if (const QString m = g.Revisa(filas); !m.isEmpty()) {
                     ADD_FAILURE() << m.toStdString();
                     return 0;
                 }
                 if (g.Guarda(filas) != 1) ADD_FAILURE() << g.Mensaje.toStdString();
                 return filas.first().idFactura;
             }},
            // A supplier credit note read from its CFDI: 116.00 (100.00 +
            // 16.00 of IVA) applied to that invoice, the month's "Dev.
            // S/Compras" entry with it.
            {"GuardaNotasProveedorXML", "TfrmAltaNotasXML",
             [=, this] {
                 const int idFactura = facturaProveedorNum(9101);
                 if (idFactura <= 0) return 0;
                 const FacturaProveedor fa = facturaProveedor(9101);
                 qv::purchases::PeriodoNotasXML periodo;
                 periodo.ejercicio = 2026;
                 periodo.mes = 6;
                 periodo.numPoliza = std::max(1, func->UltimoNumPoliza(2026, 6, QStringLiteral("Dev. S/Compras")));
                 periodo.idTipoPoliza = func->IDTipoPolizaPorTipo(QStringLiteral("Dev. S/Compras"));
                 periodo.porcIVA = pesos("16");
                 periodo.idCtaMayorIVA = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR"));
                 periodo.idMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
                 periodo.idMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
                 qv::purchases::FilaNotaXML f;
                 f.serie = QStringLiteral("NCP");
                 f.numero = 41;
                 f.uuid = QStringLiteral("B5555555-5555-4555-8555-555555555555");
                 f.fecha = QDate(2026, 6, 18);
                 f.idProveedor = fa.idProveedor;
                 f.idRFC = int(uno(QStringLiteral("SELECT MIN(idrfc) FROM rfc WHERE rfc = 'IIA040805DZ4'")));
                 f.idCuentaConcepto = fa.lineas.first().idCuentaGasto;
                 f.idCuentaProveedor = fa.idCtaProveedor;
                 f.subtotal = pesos("100");
                 f.iva = pesos("16");
                 f.total = f.aplicado = pesos("116");
                 f.tipoMoneda = QStringLiteral("Pesos");
                 f.idFactura = idFactura;
                 if (const QString t = qv::purchases::revisaFilaNotaXML(f); !t.isEmpty()) {
                     ADD_FAILURE() << t.toStdString();
                     return 0;
                 }
                 const qv::purchases::GuardadoNotasXML r = qv::purchases::guardaNotasXML(periodo, {f});
                 if (!r.ok()) ADD_FAILURE() << r.mensaje.toStdString();
                 return r.ok() ? r.notas : 0;
             }},
            // What that note left of the invoice paid by cheque: 1,160.00 −
            // 116.00 = 1,044.00.
            {"GuardaPagoFacturas", "TfrmAltaChequesCFDI",
             [=, this] {
                 const int idFactura = facturaProveedorNum(9101);
                 if (idFactura <= 0) return 0;
                 const FacturaProveedor fa = facturaProveedor(9101);
                 PanelFacturas panel;
                 qv::payments::FilaFactura f;
                 f.idFactura = idFactura;
                 f.numero = QStringLiteral("A9101");
                 f.fecha = QDate(2026, 6, 10);
                 f.total = pesos("1160");
                 f.saldo = f.pagado = pesos("1044");
                 f.ivaFactura = pesos("160");
                 f.subCtaIVA = QStringLiteral("16");
                 f.idProveedor = fa.idProveedor;
                 f.idCtaProveedor = fa.idCtaProveedor;
                 f.idRFC = int(uno(QStringLiteral("SELECT MIN(idrfc) FROM rfc WHERE rfc = 'IIA040805DZ4'")));
                 panel.filas << f;
                 qv::payments::Pago p = cheque("1044");
                 if (!panel.valida(p)) {
                     ADD_FAILURE() << p.Errores.toStdString();
                     return 0;
                 }
                 qv::payments::GuardaPago g;
                 if (!g.Guarda(p, {&panel})) ADD_FAILURE() << (p.Errores + p.Avisos.join(u'|')).toStdString();
                 return p.IDCheque;
             }},
            // The file import's SAT key of company 1's products with the
            // first one's description.
            {"ActualizarProductosClaves", "TfrmAltaArchivos",
             [this] {
                 Query q(business(), QStringLiteral("SELECT descripcion, idcatalogoprodserv FROM productos WHERE "
                                                    "idproducto = (SELECT MIN(idproducto) FROM productos WHERE "
                                                    "idempresa = 1 AND TRIM(descripcion) <> '')"));
                 q.open();
                 if (q.eof()) return 0;
                 const QString descripcion = q.value(0).toString().trimmed();
                 Query c(business(), QStringLiteral("SELECT MAX(claveprodserv) FROM \"cat claveprodserv\" WHERE "
                                                    "idcatalogoprodserv <> :i"));
                 c.bind(QStringLiteral("i"), q.value(1));
                 c.open();
                 return func->ActualizarProductosClaves(descripcion, c.value(0).toString());
             }},
            // An advance of 500.00 to company 1's first supplier.
            {"GuardaPagoAnticipo", "TfrmAltaChequesCFDI",
             [this] {
                 PanelAnticipo panel;
                 panel.importe = pesos("500");
                 qv::payments::Pago p = cheque("500");
                 p.IDProveedor =
                     int(uno(QStringLiteral("SELECT MIN(idproveedor) FROM proveedores WHERE idempresa = 1")));
                 qv::payments::GuardaPago g;
                 if (!g.Guarda(p, {&panel})) ADD_FAILURE() << (p.Errores + p.Avisos.join(u'|')).toStdString();
                 return p.IDCheque;
             }},
            // Petty cash: one stationery receipt of 116.00 (100.00 + 16.00).
            {"GuardaCajaChica", "TfrmAltaCajaChica",
             [this] {
                 qv::cajachica::CajaChica caja;
                 caja.Fecha = QDate(2026, 6, 10);
                 caja.NumCajaChica =
                     int(uno(QStringLiteral("SELECT COALESCE(MAX(numcajachica), 0) + 1 FROM \"caja chica\" "
                                            "WHERE idempresa = 1 AND idsucursal = 1")));
                 caja.Recibos << reciboPapeleria("P-77", "116");
                 caja.ImporteReembolso = caja.Recibos.first().total;
                 qv::cajachica::GuardaCajaChica g;
                 if (!g.Guarda(caja, qv::cajachica::CuentasCaja::Busca())) ADD_FAILURE() << g.Errores.toStdString();
                 return caja.IDCajaChica;
             }},
            // Driver 1's liquidation: a receipt of 1,160.00 less his advance
            // of 400.00 applied (the advances picker's choice), 760.00 owed
            // to him.
            {"GuardaLiquidacionChofer", "TfrmAltaCajaLiqChofer TfrmAplicarAnticiposLiq",
             [this] {
                 qv::cajachica::CajaChica caja;
                 caja.Fecha = QDate(2026, 6, 12);
                 caja.NumCajaChica =
                     int(uno(QStringLiteral("SELECT COALESCE(MAX(numcajachica), 0) + 1 FROM \"caja chica\" "
                                            "WHERE idempresa = 1 AND idsucursal = 1")));
                 caja.Recibos << reciboPapeleria("F-1", "1160");
                 caja.ImporteReembolso = caja.Recibos.first().total;
                 caja.EsLiquidacion = true;
                 caja.IDChofer =
                     int(uno(QStringLiteral("SELECT idchofer FROM choferes WHERE idempresa = 1 AND numchofer = 1")));
                 caja.NomChofer = QStringLiteral("Martínez López Juan");
                 // The driver's subaccount as the advances picker lists it.
                 const int deudores =
                     int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas "
                                            "contables\" WHERE idempresa = 1 AND nomcuentacontable = "
                                            "'Anticipos Juan'")));
                 caja.Anticipos = {qv::cajachica::AnticipoCaja{QStringLiteral("Anticipos Juan"), pesos("400"), deudores,
                                                               QStringLiteral("DEUDORES VARIOS")}};
                 qv::cajachica::GuardaCajaChica g;
                 if (!g.Guarda(caja, qv::cajachica::CuentasCaja::Busca())) ADD_FAILURE() << g.Errores.toStdString();
                 return caja.IDCajaChica;
             }},
            // A waybill of 1,000.00 of freight charged to company 1's
            // customer 301, two packages and its carta porte from location
            // 1 to 2.
            {"GuardaGuia", "TfrmAltaGuiaV33",
             [this] {
                 using namespace qv::freight;
                 const GuiaAGuardar g = qv::test::guiaDePrueba(business());
                 if (g.maestro.idCliente <= 0) return 0;
                 const GuiaGuardada r = guardaGuia(g);
                 if (r.idFactura <= 0) ADD_FAILURE() << r.error.toStdString();
                 return r.idFactura;
             }},
            // The bank statement of June 2026 of company 1's first account:
            // a commission of 100.00 with its 16.00 of IVA on the 4th.
            {"GuardadoEstadoCuenta", "TfrmEstadoBancario",
             [this] {
                 qv::treasury::EstadoCuenta e;
                 e.idCuentaBanco =
                     int(uno(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE "
                                            "idempresa = 1 AND idsucursal = 1 AND numbanco = 1")));
                 e.nomBanco = QStringLiteral("BANCO DEMOSTRACION");
                 e.cuentaBancaria = QStringLiteral("0123456789");
                 e.ejercicio = 2026;
                 e.mes = 6;
                 e.porcIVA = pesos("16");
                 e.idEstadoCuenta = func->AltaEstadoCuenta(e.idCuentaBanco, 2026, 6, {}, {});
                 if (e.idEstadoCuenta <= 0) {
                     ADD_FAILURE() << func->MensajeError.toStdString();
                     return 0;
                 }
                 const auto linea = [](const char *fijo, const char *cargo) {
                     qv::treasury::LineaEstadoCuenta l;
                     l.dia = 4;
                     l.tipoMovimientoFijo = l.tipoMovimiento = QString::fromLatin1(fijo);
                     l.idTipoMovimiento = func->IDTipoMovimientoPorFijo(l.tipoMovimientoFijo);
                     l.cargo = pesos(cargo);
                     l.referencia = QStringLiteral("REF");
                     return l;
                 };
                 std::vector<qv::treasury::LineaEstadoCuenta> l{linea("COM.", "100"), linea("IVA", "16")};
                 qv::treasury::GuardadoEstadoCuenta g(e);
                 if (const QString t = g.valida(l); !t.isEmpty()) {
                     ADD_FAILURE() << t.toStdString();
                     return 0;
                 }
                 if (const QString t = g.guarda(l); !t.isEmpty()) ADD_FAILURE() << t.toStdString();
                 return l[0].idEstadoCtaDetalle;
             }},
            // A computer bought from the sundry creditor on his invoice
            // 5501 of 23,200.00 (20,000.00 + 16 % IVA).
            {"GuardadoActivo", "TfrmAltaActivos",
             [this] {
                 CompraActivo c;
                 c.idAcreedor = int(uno(QStringLiteral(
                     "SELECT MIN(d.idcuentacontable) FROM \"cuentas contables detalles\" d JOIN \"catalogo cuentas "
                     "contables\" c ON c.idcuentacontable = d.idcuentacontable WHERE c.idempresa = 1 AND "
                     "c.nomcuentacontable = 'ARRENDADORA DE ACTIVOS DEMO SA DE CV'")));
                 c.idRFC = int(uno(QStringLiteral("SELECT idrfc FROM \"cuentas contables detalles\" WHERE "
                                                  "idcuentacontable = %1")
                                       .arg(c.idAcreedor)));
                 c.numFacturaTexto = QStringLiteral("5501");
                 c.fecha = QDate(2026, 6, 8);
                 c.idMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
                 c.claseFijo = QStringLiteral("EQUIPO DE COMPUTO");
                 c.idClase = func->IDCuentaPorNomFijo(c.claseFijo);
                 c.claseTexto = func->NomCuentaPorID(c.idClase);
                 c.idTipoCuenta = func->IDSubCuentaPorNomFijo(c.idClase, QStringLiteral("EQUIPO DE COMPUTO"));
                 c.tipoTexto = QStringLiteral("Equipo de cómputo");
                 c.tipoFijo = QStringLiteral("EQUIPO DE COMPUTO");
                 c.idTipoActivo = TfuncActivos(*func).IDTipoActivo(c.claseFijo, c.tipoFijo);
                 c.numActivoTexto = QString::number(GuardadoActivo::NumActivoPropuesto());
                 c.ejercicioTexto = QStringLiteral("2026");
                 c.activo.ejercicio = 2026;
                 c.activo.modelo = QStringLiteral("Latitude 5440");
                 c.activo.marca = QStringLiteral("Dell");
                 c.activo.serie = QStringLiteral("SN-001");
                 c.activo.descripcion = QStringLiteral("Computadora de escritorio");
                 c.tasa = pesos("16");
                 c.idCuentaIVA = GuardadoActivo::CuentaIVA(c.tasa);
                 c.importes = CalculoActivo::DesdeTotal(
                     pesos("23200"), c.tasa, TfuncActivos(*func).LimiteDepreciacionTipoActivo(c.idTipoActivo),
                     c.tipoFijo);
                 GuardadoActivo g;
                 for (const RechazoFactura &r : {g.Revisa(c), g.RevisaNueva(c)})
                     if (r) {
                         ADD_FAILURE() << r.mensaje.toStdString();
                         return 0;
                     }
                 if (!g.Guarda(c)) ADD_FAILURE() << g.Mensaje.toStdString();
                 return int(
                     uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idempresa = 1 AND "
                                        "numfactura = 5501")));
             }},
            // A bank loan's month: a drawing of 7,000.00 deposited, then the
            // month's automatic charge of 11,600.00 (9,000.00 of capital,
            // 2,000.00 of interest, 100.00 + 164.00 of commissions and
            // 336.00 of IVA).
            {"GuardadoPresBanDisposicion", "TfrmAltaPagosPresBan",
             [this] {
                 MesPresBan m = mesPrestamo(
                     "0", "0", "0", "0",
                     {{QDate(2026, 6, 12), {}, pesos("7000"), QStringLiteral("Disposicion Tarjeta Negocios")}});
                 GuardadoPresBan g;
                 if (const QString t = g.Valida(m); !t.isEmpty()) {
                     ADD_FAILURE() << t.toStdString();
                     return 0;
                 }
                 if (!g.Guarda(m)) ADD_FAILURE() << g.Mensaje.toStdString();
                 return g.IDPoliza;
             }},
            {"GuardadoPresBanCobro", "TfrmAltaPagosPresBan",
             [this] {
                 MesPresBan m = mesPrestamo(
                     "9000", "2000", "100", "336",
                     {{QDate(2026, 6, 28), pesos("11600"), {}, QStringLiteral("Cobro Automatico Prestamo")}});
                 GuardadoPresBan g;
                 if (const QString t = g.Valida(m); !t.isEmpty()) {
                     ADD_FAILURE() << t.toStdString();
                     return 0;
                 }
                 if (!g.Guarda(m)) ADD_FAILURE() << g.Mensaje.toStdString();
                 return g.IDPoliza;
             }},
        };
    }

    // What each save wrote, deleted and changed of company 1 branch 1's rows,
    // and of the others' (their snapshot before and after).
    struct Huella {
        int resultado = 0;
        QStringList propias, ajenas;
    };
    QMap<QString, Huella> corre() {
        QMap<QString, Huella> out;
        for (const Guardado &g : guardados()) {
            Huella h;
            const auto antes = FirmaDosEmpresas::propias(business());
            const QStringList ajenasAntes = FirmaDosEmpresas::ajenas(business());
            h.resultado = g.guarda();
            h.propias = FirmaDosEmpresas::cambios(antes, FirmaDosEmpresas::propias(business()));
            for (const QString &t : FirmaDosEmpresas::ajenas(business()))
                if (!ajenasAntes.contains(t)) h.ajenas << t;
            out.insert(QString::fromLatin1(g.nombre), h);
        }
        return out;
    }
};

}  // namespace

TEST_F(Guardados, EverySaveTouchesTheSameRowsWithOrWithoutTheOthersData) {
    const QMap<QString, Huella> solas = corre();
    // A second demo firm, the others' copies beside company 1 branch 1.
    TearDown();
    SetUp();
    const QStringList fallas = FirmaDosEmpresas::replica(business());
    ASSERT_TRUE(fallas.isEmpty()) << fallas.join(u'\n').toStdString();
    const QMap<QString, Huella> juntas = corre();
    for (auto it = solas.cbegin(); it != solas.cend(); ++it) {
        const Huella &j = juntas.value(it.key());
        EXPECT_EQ(j.resultado > 0, it->resultado > 0) << it.key().toStdString() << ": " << j.resultado;
        EXPECT_EQ(j.propias, it->propias) << it.key().toStdString() << ": sola " << it->propias.join(u',').toStdString()
                                          << " / junto a las otras " << j.propias.join(u',').toStdString();
        EXPECT_TRUE(j.ajenas.isEmpty()) << it.key().toStdString() << ": " << j.ajenas.join(u' ').toStdString();
    }
    // The saves that write documents wrote them.
    for (const char *n :
         {"AltaCheques", "AltaDepositos", "AltaNotaAplicada", "GuardaFacturaProveedor", "GuardaPagoFacturas",
          "GuardaPagoAnticipo", "GuardaCajaChica", "GuardadoPresBanDisposicion", "GuardadoPresBanCobro", "GuardaGuia",
          "GuardaLiquidacionChofer", "GuardaNotasProveedorXML", "ActualizarProductosClaves", "GuardadoEstadoCuenta",
          "GuardadoActivo", "GuardaCompraExpress", "EjecutaUpdateFiltro"}) {
        EXPECT_GT(solas.value(QString::fromLatin1(n)).resultado, 0) << n << ": " << func->MensajeError.toStdString();
        EXPECT_FALSE(solas.value(QString::fromLatin1(n)).propias.isEmpty()) << n;
    }
}
