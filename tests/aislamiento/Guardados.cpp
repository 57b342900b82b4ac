// A save run for company 1 branch 1 touches the same rows of its own with and
// without the other companies' and branches' data beside it, and none of
// theirs: each save runs once on a demo firm alone and once on another with
// the others' copies, and the rows it wrote, deleted and changed are compared
// table by table.  A save that looked a number, name or key up across the
// companies would write or change another row the second time (another
// company's invoice paid, its balance moved).
#include "tests/aislamiento/FirmaDosEmpresas.h"
#include "tests/aislamiento/GuardadosVentana.h"
#include "tests/aislamiento/SiembraTesoreria.h"
#include "tests/aislamiento/SiembraVentas.h"
#include "tests/data/modules/ModulosFixture.h"
#include "tests/freight/GuiaDePrueba.h"

#include "accounting/cuentas/GuardadoCuenta.h"
#include "data/NumeroRegistro.h"
#include "data/Tfunc.h"
#include "data/TfuncActivos.h"
#include "data/TfuncAgencia.h"
#include "data/Tqry.h"
#include "freight/AltaChoferCuenta.h"
#include "freight/EntregaGuias.h"
#include "freight/GuardadoGuia.h"
#include "parties/GuardadoCliente.h"
#include "parties/GuardadoProveedor.h"
#include "payments/AnticipoProveedor.h"
#include "payments/GuardaPago.h"
#include "payments/GuardaPagoAgencia.h"
#include "payments/PagoFacturas.h"
#include "payments/PanelPago.h"
#include "payments/cajachica/GuardaCajaChica.h"
#include "payments/cajachica/ReciboCaja.h"
#include "pickers/NumeroProducto.h"
#include "pickers/TfrmFiltrosCatalogos.h"
#include "platform/db/Numbering.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Lista.h"
#include "purchases/CompraExpress.h"
#include "purchases/GuardaCompraAgencia.h"
#include "purchases/GuardaFacturaProveedor.h"
#include "purchases/RegistroDeudor.h"
#include "purchases/notas/GuardadoNotasXML.h"
#include "purchases/notas/NotaCargoProveedor.h"
#include "purchases/notas/PolizaNotasProveedor.h"
#include "reports/DepuracionSaldos.h"
#include "sales/cotizacion/GuardadoCotizacion.h"
#include "taxes/GuardaImpRef.h"
#include "taxes/LiquidacionSSInfo.h"
#include "taxes/Poliza3Porc.h"
#include "treasury/AltaCuentaBanco.h"
#include "treasury/DepuracionConciliacion.h"
#include "treasury/GuardadoEstadoCuenta.h"
#include "treasury/activos/GuardadoActivo.h"
#include "treasury/activos/GuardadoFinActivo.h"
#include "treasury/depositos/CuentasDeposito.h"
#include "treasury/prestamos/GuardadoPresBan.h"
#include "treasury/vtagral/CapturaVtaGral.h"
#include "treasury/vtagral/CobranzaMostrador.h"
#include "treasury/vtagral/ConversionDepositos.h"
#include "treasury/vtagral/DepositosDirectos.h"

#include <functional>

namespace {

using qv::Currency;
using qv::db::Query;
using qv::test::FirmaDosEmpresas;

// Amounts enter the scenarios as decimal text, so no binary rounding of a double comes between the
// figure written here and the Currency built from it. The helper is also used for figures that are
// not pesos: the 500.00 dollars' balance, a weight of 250.5 kg, a rate of 16 %, a quantity of 2.5.
// The text must be plain digits with a point, as fromLatin1 reads it byte by byte.
Currency pesos(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

// The payment window's panels as the window fills them: invoice rows paid,
// and an advance to the supplier.
class PanelFacturas : public qv::payments::PanelPago {
public:
    // The one state the panel holds. total(), valida() and contabiliza() read this same list, so
    // the save that uses the panel fills it before valida() and leaves it alone until the cheque
    // is saved.
    QVector<qv::payments::FilaFactura> filas;
    // There are no widgets behind this panel, so this and primerControl() give null. It can be
    // handed to a save that works on the figures, not to code that shows the panel or moves the
    // focus to it.
    QWidget *panel() override { return nullptr; }
    QWidget *primerControl() override { return nullptr; }
    Currency total() const override {
        // The sum starts from a default Currency, which is also what a panel without rows gives.
        // What a row adds is decided by importeAplicado() and not by reading a field of the row
        // here, so total() follows the payments module's own rule for what counts as applied.
        Currency t;
        for (const auto &f : filas) t += qv::payments::importeAplicado(f);
        return t;
    }
    void limpia() override { filas.clear(); }
    bool valida(qv::payments::Pago &p) override {
        // The check gets a function that turns an invoice id into its supplier's name. It goes
        // through the global func, so the data layer of the firm under test must be up when
        // valida() runs.
        return qv::payments::ValidaFacturas(p, filas, [](int id) { return func->NomProveedorFactura(id); });
    }
    void contabiliza(qv::payments::Pago &p) override { qv::payments::ContabilizarFacturas(p, filas); }
};

// An advance pays no invoice, so its whole state is one amount, and total() is that amount. The
// supplier it belongs to travels in the payment itself: GuardaPagoAnticipo sets IDProveedor on the
// Pago before it calls pagaCheque().
class PanelAnticipo : public qv::payments::PanelPago {
public:
    Currency importe;
    QWidget *panel() override { return nullptr; }
    QWidget *primerControl() override { return nullptr; }
    Currency total() const override { return importe; }
    void limpia() override { importe = Currency(); }
    // Any payment is accepted here, so whoever fills the panel answers for an amount that agrees
    // with the cheque's. GuardaPagoAnticipo gives 500 to both.
    bool valida(qv::payments::Pago &) override { return true; }
    void contabiliza(qv::payments::Pago &p) override {
        // The advance is posted under the beneficiary the payment carries, so Beneficiario has to
        // be set before the save gets this far; cheque() fills it for the payments built in this
        // fixture.
        qv::payments::ContabilizarAnticipos(p, importe, false, p.Beneficiario);
    }
};

// The fixture builds one demo firm per SetUp(), lists the saves as closures and runs them in order
// with corre(). The saves share that one database and lean on each other: an invoice is written,
// credited, then paid, and a waybill is written, then handed to a driver. Moving, adding or
// removing an entry can therefore change what later ones find, and the test needs the order to be
// the same in both of its runs.
class Guardados : public qv::test::ModulosDb {
protected:
    // The base comes first because the seeds below use business(), func and dbm_. They all run
    // before the test calls replica(), which is what puts a copy of the sown rows beside the
    // originals. A fatal assertion inside one of the helpers ends that helper alone, so SetUp()
    // goes on with the next one and the failure shows in the report.
    void SetUp() override {
        ModulosDb::SetUp();
        // A skip raised in the base's SetUp() returns from that function and not from this one.
        // Without this line the seeds would go on to run after the base had asked for the test to
        // be skipped.
        if (IsSkipped()) return;
        // The scenarios date their documents in 2026, the upper end of this range. A scenario
        // dated in 2027 would need the range moved along with it.
        dbm_->EjercicioMin = 2010;
        dbm_->EjercicioMax = 2026;
        // A fixed day keeps the saves on the same date in both runs and on whatever day the test
        // is run. GuardaNotaCargo later moves the clock to 6 July 2026, and the SetUp() of the
        // second firm brings it back to 15 June.
        func->Reloj = [] { return QDate(2026, 6, 15); };
        FirmaDosEmpresas::siembra(business());
        siembraBancos();
        siembraCheque();
        siembraCuentas();
        siembraMaestros();
        // The helper gives the list of what it could not sow. Comparing it with an empty list
        // stops SetUp() at the first failure and prints the messages, since later saves count on
        // deposit 9 and its vouchers.
        ASSERT_EQ(qv::test::siembraTesoreria(), QStringList());
        // Sowing failures of the sales side are reported one by one and do not stop SetUp(), so
        // the report shows the full list and the saves that do not need those rows still run.
        for (const QString &f : qv::test::siembraVentas()) ADD_FAILURE() << f.toStdString();
        siembraImpuestos();
    }

    // The capture line of April 2026 the tax payment pays, and its taxes:
    // 3,417.85 withheld on wages and 612.40 of other IVA withholdings,
    // 3,417.85 + 612.40 = 4,030.25 on the line, declared on 14 May 2026
    // through the provisional-payments window's save.  Written before the
    // others' copies, so each copy has its own line of that number.
    static constexpr const char *LineaAbril = "0426 0ABR 2026 2031 4030";
    void siembraImpuestos() {
        // The call must give 2, the same two tax rows that PagoLineaCaptura counts on this capture
        // line after paying it. The 4 is the month of April; the declaration is dated 14 May, the
        // month after.
        ASSERT_EQ(qv::test::registraImpuestosConLinea(4, QString::fromLatin1(LineaAbril), QStringLiteral("3417.85"),
                                                      QStringLiteral("612.40"), QStringLiteral("14/05/2026")),
                  2);
    }

    // A receipt's payment and its one related document as text: the
    // payment's amount, the partial payment's number, the balance before,
    // the amount paid and the balance left.
    QStringList pagado(int idRecibo) {
        // The payment is joined to its related documents, so a receipt whose payment has none
        // gives an empty list. Each joined row adds five texts: one related document gives the
        // five the callers compare, and a second would give ten and fail the comparison. The texts
        // have two decimals, so 500 dollars must be expected as "500.00".
        Query q(business(), QStringLiteral("SELECT p.monto, d.numparcialidad, d.impsaldoant, d.imppagado, "
                                           "d.impsaldoinsoluto FROM \"facturas complpago\" p JOIN \"facturas "
                                           "complpago doctorel\" d ON d.idfacturacomplpago = p.idfacturacomplpago "
                                           "WHERE p.idfactura = :f"));
        q.bind(QStringLiteral("f"), idRecibo);
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.field(QStringLiteral("monto")).asCurrency().toString(2)
                << QString::number(q.field(QStringLiteral("numparcialidad")).asInteger())
                << q.field(QStringLiteral("impsaldoant")).asCurrency().toString(2)
                << q.field(QStringLiteral("imppagado")).asCurrency().toString(2)
                << q.field(QStringLiteral("impsaldoinsoluto")).asCurrency().toString(2);
        return out;
    }

    // A sown invoice's balance, found by its series and folio in company 1
    // branch 1.
    Currency saldoFactura(const char *serie, int numero) {
        // Series and folio alone do not name one invoice once the others' copies are in the
        // database, as each copy of SP1 has the same series and folio. Company, branch and kind of
        // invoice narrow the search to the original. Without them the balance read could be a
        // copy's, which the payment rightly leaves as it was.
        Query q(business(), QStringLiteral("SELECT saldoapagar FROM facturas WHERE idempresa = 1 AND idsucursal = 1 "
                                           "AND tipofactura = 'Cliente' AND serie = :s AND numfactura = :n"));
        q.bind(QStringLiteral("s"), QString::fromLatin1(serie)).bind(QStringLiteral("n"), numero);
        q.open();
        // An invoice that is not found gives a negative raw amount instead of zero. A zero could
        // be taken for a paid invoice, while this value cannot equal an expected balance such as
        // 9,076.03.
        return q.eof() ? Currency::fromRaw(-1) : q.field(QStringLiteral("saldoapagar")).asCurrency();
    }

    // What the saves of the masters, catalogues and bank windows need of
    // company 1's chart that the demo's may lack: the opening-balance
    // creditor of the banks.  Written before the others' copies.
    void siembraBancos() {
        const int acreedores = func->IDCuentaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS"));
        // A chart that already has the subaccount is left alone, so the seed does not add a second
        // one under the same fixed name, which would leave the lookup by that name with two
        // answers.
        if (func->IDSubCuentaPorNomFijo(acreedores, QStringLiteral("Saldo Inicial Bancos")) > 0) return;
        const int id =
            func->AltaSubCtas(acreedores, 0, QStringLiteral("Saldo Inicial Bancos"), false, false, false, false);
        ASSERT_GT(id, 0) << func->MensajeError.toStdString();
        // AltaSubCtas() is given the name to show. The fixed name is a column of its own, written
        // here with the same text, because saldoInicialBanco() looks the subaccount up by its
        // fixed name.
        exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'Saldo Inicial Bancos' WHERE "
                            "idcuentacontable = :c"),
             {{"c", id}});
    }

    // A cheque of 2,318.40 of 9 June 2026 on company 1's first bank account,
    // numbered after its last one, for the cheque deletion to find.
    void siembraCheque() {
        Tfunc::Cheque c;
        c.idEmpresa = c.idSucursal = 1;
        c.idBancoCuenta = bancoUno();
        c.tipoCheque = QStringLiteral("Cheque");
        // The number follows the branch's last cheque, so the seed does not collide with a cheque
        // the demo firm already has. It is read before the cheque is written, and the next call
        // then gives one more.
        c.numCheque = siguienteCheque();
        c.fecha = QDateTime(QDate(2026, 6, 9), QTime(11, 0));
        c.totalCheque = pesos("2318.40");
        // EliminarCheque finds this cheque by its beneficiary, so the text must be the one that
        // save searches for. The cheque AltaCheques writes is made out to "PAPELERA DEL CENTRO", a
        // different text, which keeps the two apart. The date, 9 June, has to stay within the June
        // 2026 range of that search.
        c.beneficiario = QStringLiteral("PAPELERIA DEL CENTRO");
        c.usuario = QStringLiteral("prueba");
        ASSERT_GT(func->AltaCheques(c), 0) << func->MensajeError.toStdString();
    }

    // What the families' saves need of company 1's chart that the demo's
    // lacks: a bank-loan subaccount and the bank commissions one.  Written
    // before the others' copies, so each copy has its own.
    void siembraCuentas() {
        // Finds or creates a subaccount under a major account named by its fixed name, then gives
        // the new row a fixed name equal to the one shown. Names go through fromUtf8() because
        // some have accents, as "Banco Demo Crédito" does. The fatal assertion leaves this lambda
        // alone, and the seeds after it still run.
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
        // Here the loan module's own lookup decides whether a commissions account is lacking, and
        // not a search by name. An account it already finds under whatever name keeps the seed
        // from adding another.
        if (CuentasPresBan::Busca().comisiones <= 0) subcuenta("GASTOS ADMINISTRATIVOS", "Comisiones bancarias");
        // The statement's commission IVA goes to "IVA RECUPERADO" at 16 %.
        subcuenta("IVA RECUPERADO", "16");
        // A fixed-asset class offered to the asset purchase with its type,
        // and a sundry creditor of company 1 to buy it from.
        exec(
            QStringLiteral("UPDATE \"cuentas contables filtro\" SET filtroactivos = 1 WHERE idcuentacontable IN "
                           "(SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 AND "
                           "esctamayor = 1 AND nomcuentafijo = 'EQUIPO DE COMPUTO')"));
        // The class and its type have the same name on purpose: a subaccount "EQUIPO DE COMPUTO"
        // under the major account of that name. GuardadoActivo looks up this very pair for the
        // account of the computer it buys, and with no such subaccount it would have no account id
        // to pass.
        subcuenta("EQUIPO DE COMPUTO", "EQUIPO DE COMPUTO");
        const int acreedores = func->IDCuentaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS"));
        // The flag is set on the major account's own filter row and not on a subaccount, and
        // before the creditor below is registered under that account.
        exec(QStringLiteral("UPDATE \"cuentas contables filtro\" SET filtroacreeddiv = 1 WHERE idcuentacontable = :m"),
             {{"m", acreedores}});
        DatosDeudor d;
        d.tipoPersona = QStringLiteral("Moral");
        // This name is how later saves find the creditor: GuardadoActivo and GuardadoFinActivo
        // search company 1's chart for an account called exactly this. Changing it here alone
        // would leave them without a creditor.
        d.razonSocial = QStringLiteral("ARRENDADORA DE ACTIVOS DEMO SA DE CV");
        d.rfc = QStringLiteral("AAD010101AB1");
        d.domicilio = QStringLiteral("Reforma");
        d.colonia = QStringLiteral("Centro");
        d.localidad = QStringLiteral("Puebla");
        RegistroDeudor r;
        // The person's data and his subaccount are written by the program's own registration,
        // under the sundry creditors' major account and in pesos, so that the row has the person
        // details the asset purchase joins to.
        ASSERT_GT(r.Guarda(acreedores, func->IDMonedaPorTipo(QStringLiteral("Pesos")), d), 0)
            << r.Mensaje.toStdString();
        // Driver 1's advances subaccount with an advance of 400.00 of 5 June
        // 2026, for his liquidation to apply.
        const int chofer =
            int(uno(QStringLiteral("SELECT idchofer FROM choferes WHERE idempresa = 1 AND numchofer = 1")));
        ASSERT_GT(chofer, 0);
        // No fixed name is given to this subaccount. GuardaLiquidacionChofer and
        // GuardaCajaDeudores find it by the name shown, 'Anticipos Juan' within company 1, so the
        // text must be the same in the three places.
        const int deudores = func->AltaSubCtas(func->IDCuentaPorNomFijo(QStringLiteral("DEUDORES VARIOS")), 0,
                                               QStringLiteral("Anticipos Juan"), false, false, false, false);
        ASSERT_GT(deudores, 0) << func->MensajeError.toStdString();
        // Ties the subaccount to driver 1 under the kind "CHOFER". It needs both ids, which is why
        // the driver is looked up and the subaccount created first.
        ASSERT_GT(func->AltaCuentasEntidades(deudores, chofer, QStringLiteral("CHOFER")), 0);
        // The 400.00 sown here is what GuardaLiquidacionChofer applies whole against a receipt of
        // 1,160.00. A different figure here has to be carried to that save as well.
        ASSERT_GT(func->AltaDeudoresDiversos(1, 1, deudores, 0, QString(), 1, 2026, 6, QDate(2026, 6, 5).startOfDay(),
                                             pesos("400"), 0, 0, QString(), QStringLiteral("Chofer")),
                  0)
            << func->MensajeError.toStdString();
    }

    // What the masters' and the other windows' saves need that the demo
    // lacks, sown through the program's own saves before the others'
    // copies: the write-off subaccount "Diferencias" the balance clean-up
    // window registers when it is missing.
    void siembraMaestros() {
        const int gastosND = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES"));
        // The account is sown in both firms under the same condition, so the saves that write off
        // a difference find the same chart whether they run alone or beside the copies.
        if (func->IDSubCuentaPorNomFijo(gastosND, QStringLiteral("Diferencias")) > 0) return;
        ASSERT_GT(func->AltaSubCtas(gastosND, 0, QStringLiteral("Diferencias"), false, false, false, false), 0)
            << func->MensajeError.toStdString();
    }

    // A stationery receipt of petty cash as its grid computes it: the total
    // typed with its IVA at 16 % to a legal person.
    qv::cajachica::ReciboCaja reciboPapeleria(const char *numero, const char *total) {
        // The receipt is built in two halves. A capture holds what a user would type, the total
        // and how its IVA is treated, and CalculaRecibo() derives the amounts from it; the receipt
        // then takes its own identity fields and AplicaCalculo() puts the derived amounts on it.
        // With a total of 116 at 16 %, 116 / 1.16 = 100.00 and the IVA is 16.00.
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
        // The same assignment sets the person type on dbm_, and it is not put back, so the saves
        // that run after the first receipt see the company as a legal person too.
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
        r.idRFC = rfcProveedor();
        r.idCuenta = papeleria;
        // The IVA subaccounts are named by their rate, so this "16" has to agree with the
        // capture's 16 %. With another rate in one of the two, the IVA would go to the account of
        // a different rate.
        r.idCuentaIVA = func->IDSubCuentaPorNomFijo(cuentas.IVAPorRecuperar, QStringLiteral("16"));
        // Done last, when the capture is complete. The callers then read the receipt's total to
        // set the refund of the petty cash they save.
        qv::cajachica::AplicaCalculo(r, qv::cajachica::CalculaRecibo(c));
        return r;
    }

    // Company 1's subaccount by its number.
    int cuentaPorNumero(const char *numero) {
        // Account numbers repeat from one company's chart to the next once the copies exist, so
        // the company is part of the search. Without an account the result is 0, which
        // GuardaPolizaDiario, GuardaFiltroCuentas, AltaRelCuentasSAT and AltaRedaccionAsociada
        // test before they write.
        Query q(business(), QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                           "idempresa = 1 AND numcuentacontable = :n"));
        q.bind(QStringLiteral("n"), QString::fromLatin1(numero));
        q.open();
        return q.eof() ? 0 : q.value(0).toInt();
    }

    // A supplier invoice of June 2026 of company 1's supplier with that RFC,
    // one expense line of 1,000.00 with 160.00 of IVA at 16 %.
    FacturaProveedor facturaProveedor(qint64 numero) {
        // Only GuardaFacturaProveedor saves what this returns. GuardaCompraExpress,
        // GuardaNotasProveedorXML and GuardaPagoFacturas call it for the supplier's ids, currency
        // and accounts and take their own amounts, so a change to those fields reaches four saves.
        FacturaProveedor fa;
        // TRIM lets the RFC match when it is stored with padding; AltaProveedorNumerado below, for
        // one, passes a legal person's RFC with a leading space. The company condition is needed
        // as well, because company 2's copy of the supplier has the same RFC.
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
        // The three amounts are given and not derived here, so they have to agree: 1,000.00 x 16 %
        // = 160.00, and 1,000.00 + 160.00 = 1,160.00. The later credit note of 116.00 and the
        // cheque of 1,044.00 start from this total.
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
        // Fills what the payment window holds before a panel adds its part. The supplier is not
        // set here: the invoice rows carry theirs, and the advance sets IDProveedor on the result.
        qv::payments::Pago p;
        p.IDBancoCuenta = bancoUno();
        p.TipoMonedaBanco = QStringLiteral("Pesos");
        p.TipoCheque = QStringLiteral("Cheque");
        // Read at each call, so two payments get two numbers as long as the first is saved before
        // the second is built. Building both and saving them afterwards would give them the same
        // number.
        p.NumCheque = siguienteCheque();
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
        // The capture is filled through a reference into the month being returned, so what is
        // written to c is part of the result and needs no copying back.
        MesPresBan r;
        CapturaPresBan &c = r.captura;
        c.idCuentaBanco = bancoUno();
        c.idCuentaPrestamo =
            func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("PRESTAMOS BANCARIOS CORTO PLAZO")),
                                        QStringLiteral("Banco Demo Crédito"));
        c.ejercicio = 2026;
        c.mes = 6;
        c.fechaPoliza = QDate(2026, 6, 30);
        // The number to save and the number shown are set to the same proposal, as for a user who
        // leaves the number as the window offers it.
        c.numPoliza = r.numMostrado = GuardadoPresBan::NumeroPropuesto(2026, 6);
        c.capital = pesos(capital);
        c.intereses = pesos(intereses);
        c.comisiones = pesos(comisiones);
        c.iva = pesos(iva);
        c.lineas = lineas;
        r.bancoTexto = QStringLiteral("BANCO DEMO - 0001");
        r.limiteCredito = pesos("50000");
        // The preview is worked out from the capture and then applied to that same capture, so it
        // has to follow the amounts, the commissions and the bank lines. Filling one of them after
        // this line would leave the applied preview behind the figures.
        CalculoPresBan::Vista(c, r.bancoTexto, QStringLiteral("Banco Demo Crédito")).aplicaA(c);
        return r;
    }

    // The bank initialisation's save: the account's balance and first
    // cheque, and its opening-balance movement written or changed.
    int saldoInicialBanco(int cuentaBanco, const char *importe) {
        // Serves two saves. For a bank with no opening movement it writes a balanced pair of
        // ledger lines; for one that has it, it changes the amount of that movement.
        // InicializaBancoAlta and InicializaBancoCambio call it in turn with 25,000.00 and
        // 27,345.67, so their order in the list decides which path each one takes.
        const QString tipo = QStringLiteral("Saldo inicial");
        const int acreedor = func->IDSubCuentaPorNomFijo(
            func->IDCuentaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS")), QStringLiteral("Saldo Inicial Bancos"));
        if (cuentaBanco <= 0 || acreedor <= 0) {
            ADD_FAILURE() << "no bank account or opening-balance subaccount";
            return 0;
        }
        const Currency saldo = pesos(importe);
        // Balance, first cheque and ledger lines belong together. The early returns below leave
        // before commit(), so a failure half way does not confirm a balance that has no movement
        // behind it.
        qv::db::Transaction t(business());
        if (func->ActualizaSaldoBancoCuenta(cuentaBanco, 101, saldo) <= 0) return 0;
        // An existing opening movement is recognised by its account and its entry type, the oldest
        // one first. The account id already belongs to one company and branch, so no company
        // condition is needed here.
        Query q(business(), QStringLiteral("SELECT nummovimiento FROM vista_contabilidad WHERE idcuentacontable = :c "
                                           "AND tipopoliza = :t ORDER BY idcontabilidad LIMIT 1"));
        q.bind(QStringLiteral("c"), cuentaBanco).bind(QStringLiteral("t"), tipo);
        q.open();
        if (!q.eof()) {
            const int movimiento = q.value(0).toInt();
            q.close();
            // The correction goes by movement number. The charge and the credit were written under
            // one number, so this one call is given what it needs to reach the movement and not a
            // single line of it.
            if (func->ActualizaImporteContabilidad(movimiento, saldo) <= 0) return 0;
        } else {
            q.close();
            // Taken once, before the loop, so that the charge to the bank and the credit to the
            // creditor carry the same movement number. A number per line would break the pair, and
            // the later correction would no longer find both under the number it reads.
            const int movimiento = func->SiguienteNumMovimiento();
            const QDate dia(2026, 6, 15);
            for (const auto &[mov, cuenta] :
                 {std::pair{QStringLiteral("Cargo"), cuentaBanco}, std::pair{QStringLiteral("Abono"), acreedor}})
                if (func->AltaContabilidad(1, movimiento, mov, cuenta, saldo, 0, QString(), 0, QString(), tipo, 1,
                                           dia.startOfDay(), 2026, 6, 0, QStringLiteral("Saldo inicial del banco"),
                                           Currency(), false, QString(), QString(), 0, 0, 0, QString(), qv::Rate(),
                                           QString(), 0, QString(), 0) <= 0) {
                    ADD_FAILURE() << func->MensajeError.toStdString();
                    return 0;
                }
        }
        t.commit();
        return 1;
    }

    // Gives the first column of the first row, and 0 when the query has no row. An aggregate such
    // as MIN over nothing does give a row, one that holds NULL, so callers that need an id test
    // the value for being above 0 and not for the presence of a row.
    qint64 uno(const QString &sql) {
        Query q(business(), sql);
        q.open();
        return q.eof() ? 0 : q.value(0).toLongLong();
    }

    // The first column of the first row as trimmed text; empty without a row.
    QString texto(const QString &sql) {
        Query q(business(), sql);
        q.open();
        return q.eof() ? QString() : q.value(0).toString().trimmed();
    }

    // Company 1 branch 1's first bank account, and the number after its
    // last cheque.
    int bancoUno() {
        // A bank account is known to the saves by its ledger subaccount, so that is the id
        // returned. The copies also have a bank number 1, which is why company and branch are both
        // in the search. It gives 0 when there is none.
        return int(
            uno(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE idempresa = 1 "
                               "AND idsucursal = 1 AND numbanco = 1")));
    }
    int siguienteCheque() {
        // The highest number is taken over the branch's cheques on all its bank accounts and not
        // account by account, so it is free on whichever account is used. Without cheques COALESCE
        // makes it 0 + 1 = 1. Company and branch keep the copies' cheques out of the count.
        return int(
            uno(QStringLiteral("SELECT COALESCE(MAX(numcheque), 0) + 1 FROM cheques WHERE idempresa = 1 "
                               "AND idsucursal = 1")));
    }

    // Company 1 branch 1's newest travel agency folio.
    int ultimaCompraAgencia() {
        // Newest means the highest id, so this names the folio GuardaCompraAgencia wrote as long
        // as no other purchase is saved between it and the saves that call this: the payment, the
        // link to the receipt and its undoing. It gives 0 if the branch has no purchase.
        return int(uno(QStringLiteral("SELECT MAX(idcompra) FROM compras WHERE idempresa = 1 AND idsucursal = 1")));
    }

    // The RFC row of company 1's supplier the purchases pay.
    int rfcProveedor() { return int(uno(QStringLiteral("SELECT MIN(idrfc) FROM rfc WHERE rfc = 'IIA040805DZ4'"))); }

    // Driver 1 of company 1 branch 1.
    int choferUno() {
        // Driver numbers start again in each company and branch, so driver 1 exists once per copy;
        // the branch condition singles out the original. The freight, collection and truck saves
        // take their driver from here.
        return int(
            uno(QStringLiteral("SELECT idchofer FROM choferes WHERE idempresa = 1 AND idsucursal = 1 "
                               "AND numchofer = 1")));
    }

    // A data-layer write's result: true, with the test failed by the data
    // layer's message, when it wrote nothing.
    static bool fallida(int r) {
        // Written to be used as a condition: the failure is recorded and the caller leaves with
        // return 0. In the saves that hold a transaction this happens before the commit, so what
        // was written up to then is not confirmed.
        if (r > 0) return false;
        ADD_FAILURE() << func->MensajeError.toStdString();
        return true;
    }

    // A check's refusal: true, with the test failed by its message, when
    // there is one.
    static bool rechazada(const QString &mensaje) {
        // The modules' checks answer with a text, and an empty one means nothing was refused.
        // Calling this before the save keeps a refused document from being written, and the reason
        // shows as a test failure and not as a bare 0.
        if (mensaje.isEmpty()) return false;
        ADD_FAILURE() << mensaje.toStdString();
        return true;
    }

    // The payment window's save of that cheque with its panel; the cheque
    // written, 0 and the test failed with the save's messages otherwise.
    static int pagaCheque(qv::payments::Pago &p, qv::payments::PanelPago &panel) {
        // The payment is taken by reference because the save leaves the cheque's id in it, and
        // that id is the result. Errors and warnings are joined in one message, as a refusal may
        // be explained in either.
        qv::payments::GuardaPago g;
        if (!g.Guarda(p, {&panel})) ADD_FAILURE() << (p.Errores + p.Avisos.join(u'|')).toStdString();
        return p.IDCheque;
    }

    // One save of company 1 branch 1, the windows whose save it is (space
    // apart; empty for a write of the data layer no window calls alone); its
    // result above 0 when it wrote.
    struct Guardado {
        // Also the key under which corre() keeps the save's outcome and by which the lists at the
        // end of the test find it. It must be unique, because inserting a second entry with the
        // same key would replace the first, and it must be written the same way in those lists.
        const char *nombre;
        const char *ventanas;
        // Run later by corre(), on the fixture that built it. The value is an id, a row count or
        // the data layer's own result, depending on the save; what the test relies on is whether
        // it is above 0.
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
            // The id is reached in two steps on purpose. The first invoice of company 1 branch 1
            // gives a number, series and kind, and the data layer is then asked for the invoice
            // with that number. The copies hold the same number, so a lookup that did not keep to
            // the company would return another id, and the rows touched would show it.
            Query q(business(), QStringLiteral("SELECT numfactura, serie, eselectronica FROM facturas WHERE "
                                               "idfactura = (SELECT MIN(idfactura) FROM facturas WHERE idempresa = 1 "
                                               "AND idsucursal = 1 AND tipofactura = 'Cliente')"));
            q.open();
            QString mensaje;
            return func->IDFacturaClientePorNum(q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() != 0,
                                                mensaje);
        };
        // The closures run after this method has returned, when its locals are gone. Those that
        // use banco or factura therefore capture them by copy, with [=, this]; a capture by
        // reference would point at dead lambdas. The values inside, such as cheque numbers, are
        // read when the save runs and not when the list is built.
        QList<Guardado> todos{
            // The payment receipts, saved by their window: 1,160.00 pesos by
            // SPEI on 24 June 2026 applied to SP1 (10,236.03), which keeps
            // 10,236.03 - 1,160.00 = 9,076.03; and 500.00 dollars at 17.2345
            // (8,617.25 pesos) applied to SP2 (1,049.45 dollars), which keeps
            // 1,049.45 - 500.00 = 549.45 dollars.
            {"GuardaComplementoPagoPesos", "TfrmAltaFacPagosV33",
             [this] {
                 const int id =
                     qv::test::guardaComplementoPago(QStringLiteral("24/06/2026"), QStringLiteral("1160.00"),
                                                     QStringLiteral("MXN"), QString(), QStringLiteral("SP1"));
                 // The comparison between the two firms counts rows, so a wrong amount written
                 // equally in both would pass it. These checks hold the figures themselves, and
                 // they run in each firm.
                 EXPECT_EQ(saldoFactura("SP", 1), pesos("9076.03"));
                 // The related document: 10,236.03 before, 1,160.00 paid,
                 // 9,076.03 left, partial payment 1.
                 EXPECT_EQ(pagado(id),
                           (QStringList{QStringLiteral("1160.00"), QStringLiteral("1"), QStringLiteral("10236.03"),
                                        QStringLiteral("1160.00"), QStringLiteral("9076.03")}));
                 return id;
             }},
            {"GuardaComplementoPagoDolares", "TfrmAltaFacPagosV33",
             [this] {
                 const int id = qv::test::guardaComplementoPago(QStringLiteral("24/06/2026"), QStringLiteral("500.00"),
                                                                QStringLiteral("USD"), QStringLiteral("17.2345"),
                                                                QStringLiteral("SP2"));
                 // The balance is compared in the invoice's own currency, dollars, in spite of the
                 // helper's name: 1,049.45 - 500.00 = 549.45. The peso value of the payment does
                 // not enter into it.
                 EXPECT_EQ(saldoFactura("SP", 2), pesos("549.45"));
                 EXPECT_EQ(pagado(id),
                           (QStringList{QStringLiteral("500.00"), QStringLiteral("1"), QStringLiteral("1049.45"),
                                        QStringLiteral("500.00"), QStringLiteral("549.45")}));
                 // uno() reads whole numbers, so the rate is compared in the scaled integer form
                 // it is stored in, against the raw value of a Rate built from the same text.
                 // Comparing with 17.2345 itself would not match.
                 EXPECT_EQ(
                     uno(QStringLiteral("SELECT tipocambio FROM \"facturas complpago\" WHERE idfactura = %1").arg(id)),
                     qv::Rate::fromString(QStringLiteral("17.2345")).raw());
                 return id;
             }},
            // April's capture line paid whole by transfer on 17 May 2026
            // from company 1's first bank account: 4,030.25, leaving the
            // line 4,030.25 - 4,030.25 = 0.00.
            {"PagoLineaCaptura", "TfrmAltaPagoImpuestos",
             [this] {
                 const int id =
                     qv::test::pagaLineaCaptura(QString::fromLatin1(LineaAbril), QStringLiteral("17/05/2026"),
                                                QStringLiteral("4030.25"), bancoUno());
                 // The line's balance comes back as a sum of stored raw units, hence fromRaw()
                 // below. The count goes with it because a sum over no rows could also read as
                 // zero: the two rows registered by siembraImpuestos() must still be there, and
                 // owe nothing between them.
                 Query q(business(), QStringLiteral("SELECT COUNT(*), SUM(saldoapagar) FROM "
                                                    "vista_impuestos_datos_principales WHERE idempresa = 1 AND "
                                                    "idsucursal = 1 AND lineacaptura = :l"));
                 q.bind(QStringLiteral("l"), QString::fromLatin1(LineaAbril));
                 q.open();
                 EXPECT_EQ(q.value(0).toInt(), 2);
                 EXPECT_EQ(Currency::fromRaw(q.value(1).toLongLong()), Currency());
                 return id;
             }},
            // The sales and receivables windows' saves (SiembraVentas.cpp).
            {"GuardaFacturacionDolares", "TfrmAltaFacturacion", [] { return qv::test::siembraVentasFacturacion(); }},
            {"GuardaFacturaElectronicaDolares", "TfrmAltaFacElecV33",
             [] { return qv::test::siembraVentasFacturaElectronica(); }},
            {"GuardaPrefactura", "TfrmAltaPrefactura", [] { return qv::test::siembraVentasPrefactura(); }},
            {"GuardaRecibo", "TfrmAltaRecibos", [] { return qv::test::siembraVentasRecibo(false); }},
            {"GuardaReciboConConceptos", "TfrmAltaRecibosCon", [] { return qv::test::siembraVentasRecibo(true); }},
            {"GuardaLiquidacionCamion", "TfrmAltaLiqCamiones",
             [] { return qv::test::siembraVentasLiquidacionCamion(); }},
            {"GuardaVentaExpressDolares", "TfrmAltaFacturaExpress",
             [] { return qv::test::siembraVentasExpressDolares(); }},
            {"GuardaVentaExpressCFDI", "TfrmAltaFacCteXML", [] { return qv::test::siembraVentasExpressCFDI(); }},
            {"GuardaCombustible", "TfrmAltaFacCteExpress", [] { return qv::test::siembraVentasCombustible(); }},
            {"AltaEmpresasFolios", "TfrmAltaEmpresas", [] { return qv::test::siembraVentasFoliosEmpresa(); }},
            {"GuardaUnidadesMedidaEmpresa", "TfrmAltaEmpresas",
             [] { return qv::test::siembraVentasUnidadesEmpresa(); }},
            {"GuardaNotaCreditoElectronica", "TfrmAltaNotaElecV33",
             [] { return qv::test::siembraVentasNotaCredito(); }},
            {"GuardaCartaPorteNoFiscal", "TfrmCartaPorte", [] { return qv::test::siembraVentasCartaPorte(); }},
            {"AltaCancelaSATUUID", "TfrmCancelacionSAT", [] { return qv::test::siembraVentasCancelacionSAT(); }},
            {"CancelarFacturaMasivo", "TfrmCancelarFacMasivo",
             [] { return qv::test::siembraVentasCancelacionMasiva(); }},
            {"EliminarFacturaCFDI", "TfrmEliminarFacCFDI", [] { return qv::test::siembraVentasEliminacion(); }},
            // The monthly 3 % state payroll-tax entry of May 2026: wages of
            // 48,350.00 at 3 % = 1,450.50, with 21.76 of surcharges.
            {"GuardaPoliza3Porc", "TfrmAltaPoliza2porc",
             [] {
                 qv::taxes::Poliza3Porc p;
                 p.ejercicio = 2026;
                 p.mes = 5;
                 p.nomMes = QStringLiteral("Mayo");
                 // The object is given the tax already worked out and not the wages, so the 3 % is
                 // the scenario's own arithmetic. The accounts have to be looked up before
                 // Guarda(), and the reason for a refusal is read from the object's error field.
                 p.importe = pesos("1450.50");
                 p.recargos = pesos("21.76");
                 p.cuentas = qv::taxes::CuentasPoliza3Porc::Busca();
                 const int id = p.Guarda();
                 if (id <= 0) ADD_FAILURE() << p.error.toStdString();
                 return id;
             }},
            // A journal entry of 18 June 2026 numbered after the month's last
            // of its kind, one free-capture document of 1,000.00: the
            // external fees charged, company 1's first bank credited.
            {"GuardaPolizaDiario", "TfrmAltaPolizaDiario",
             [=, this] {
                 const int tipo = func->IDTipoPolizaPorTipo(QStringLiteral("Diario"));
                 const QDate fecha(2026, 6, 18);
                 const QDateTime fechaHora(fecha, QTime());
                 const int gasto = cuentaPorNumero("601.1"), cuentaBanco = banco();
                 // Without the entry type or either account there is nothing to post, so the save
                 // gives 0 before it opens a transaction or takes a number.
                 if (tipo <= 0 || gasto <= 0 || cuentaBanco <= 0) return 0;
                 // The entry, its document and the two ledger lines form one unit. Each failure
                 // returns before commit(), so an entry without lines, or with the charge alone,
                 // is not confirmed.
                 qv::db::Transaction t(business());
                 // The last number used in June for journal entries plus one is the proposal, and
                 // SiguienteNumPoliza() gives the number to use. The description and the ledger
                 // lines repeat that number, so they are built after it is known.
                 const int numero = func->SiguienteNumPoliza(
                     func->UltimoNumPoliza(2026, 6, QStringLiteral("Diario")) + 1, 2026, 6, tipo);
                 const Currency total = pesos("1000");
                 const int idPoliza =
                     func->AltaPoliza(numero, 2026, 6, tipo, QStringLiteral("Póliza Diario ") + QString::number(numero),
                                      total, Currency(), total, fechaHora, 0, QString());
                 if (fallida(idPoliza)) return 0;
                 // One movement number serves both lines below, which is what makes the charge and
                 // the credit two halves of one movement.
                 const int movimiento = func->SiguienteNumMovimiento();
                 Tfunc::PolizaDocumento d;
                 d.idPoliza = idPoliza;
                 d.tipoDocumento = QStringLiteral("CAPTURA LIBRE");
                 d.referencia = QStringLiteral("HON-0618");
                 d.descripcion = QStringLiteral("Honorarios de auditoría");
                 d.subtotal = d.total = total;
                 d.idCuentaContable = gasto;
                 d.esCapturaLib = true;
                 // The order follows the ids. The document names its entry, so the entry comes
                 // first, and the ledger lines name both the entry and the document, so they come
                 // last.
                 const int idDoc = func->AltaPolizaDocumento(d);
                 if (fallida(idDoc)) return 0;
                 // The same total of 1,000.00 goes to both sides, the expense charged and the bank
                 // credited, so the entry balances whatever the amount is.
                 for (const auto &[tipoMov, cuenta] :
                      {std::pair{QStringLiteral("Cargo"), gasto}, std::pair{QStringLiteral("Abono"), cuentaBanco}}) {
                     Tfunc::MovimientoContable m;
                     m.idEmpresa = 1;
                     m.numMovimiento = movimiento;
                     m.tipoMovimiento = tipoMov;
                     m.idCuentaContable = cuenta;
                     m.importe = total;
                     m.tipoPoliza = QStringLiteral("Diario");
                     m.numPoliza = numero;
                     m.fecha = fechaHora;
                     m.ejercicio = 2026;
                     m.mes = 6;
                     m.descripcion = d.descripcion;
                     m.idPoliza = idPoliza;
                     m.idPolizaDoc = idDoc;
                     m.referencia = d.referencia;
                     if (fallida(func->AltaContabilidad(m))) return 0;
                 }
                 t.commit();
                 return idPoliza;
             }},
            // A new branch of company 1, numbered within the company after its
            // branches (the other company's branches hold numbers of their
            // own).
            {"AltaSucursalNumerada", "TfrmAltaSucursales",
             [this] {
                 const qv::db::Numbering::Scope ambito{{QStringLiteral("idempresa"), 1}};
                 // The number is asked for as a window would show it, and given again to the save
                 // as the proposal. Both calls use the same scope of company 1; with different
                 // scopes the number offered and the number written could differ.
                 const qint64 propuesto = qv::db::Numbering::shown(business(), QStringLiteral("sucursales"),
                                                                   QStringLiteral("numsucursal"), ambito);
                 Tfunc::DatosSucursal s;
                 s.claveSucursal = QStringLiteral("SLT");
                 s.razonSocial = QStringLiteral("SUCURSAL SALTILLO");
                 s.calle = QStringLiteral("Victoria");
                 s.numExterior = QStringLiteral("318");
                 s.colonia = QStringLiteral("Zona Centro");
                 s.codigoPostal = 25000;
                 s.localidad = QStringLiteral("Saltillo");
                 s.estado = QStringLiteral("Coahuila");
                 s.pais = QStringLiteral("México");
                 qint64 numero = propuesto;
                 // The callback writes the row under the number it receives, not under the
                 // proposal, because the number can change between showing and saving. numero ends
                 // up with the one used, and the check after it holds that nothing else in company
                 // 1 had taken it.
                 const int id = qv::data::altaNumerada(
                     business(), QStringLiteral("sucursales"), QStringLiteral("numsucursal"), ambito, 1, propuesto,
                     numero, [&](qint64 n) {
                         s.numSucursal = int(n);
                         return func->AltaSucursales(1, s, QDateTime(QDate(2026, 6, 15), QTime()));
                     });
                 if (id <= 0) ADD_FAILURE() << func->MensajeError.toStdString();
                 EXPECT_EQ(numero, propuesto) << "nobody took the number shown";
                 return id;
             }},
            // The opening balance of company 1's first bank account, as the
            // bank initialisation posts it: 25,000.00 charged to the bank and
            // credited to the opening balances creditor, then corrected to
            // 27,345.67 on the same movement, cheques from number 101.
            {"InicializaBancoAlta", "TfrmInicializaBancos", [=, this] { return saldoInicialBanco(banco(), "25000"); }},
            {"InicializaBancoCambio", "TfrmInicializaBancos",
             [=, this] { return saldoInicialBanco(banco(), "27345.67"); }},
            // The cheque deletion: the cheque of 2,318.40 of June 2026 the
            // window lists for company 1 branch 1's first bank account.
            {"EliminarCheque", "TfrmEliminarCheques",
             [=, this] {
                 Query q(business(), QStringLiteral("SELECT idcheque FROM vista_cheques_datos_principales WHERE "
                                                    "idbancocuenta = :c AND idempresa = 1 AND idsucursal = 1 AND "
                                                    "fecha >= :i AND fecha < :f AND beneficiario = 'PAPELERIA DEL "
                                                    "CENTRO' ORDER BY numcheque"));
                 // The range is half open, from 1 June up to but not including 1 July, so a cheque
                 // of 30 June at a late hour still belongs to the month without a last second
                 // having to be named. The sown cheque is of 9 June at 11:00.
                 q.bind(QStringLiteral("c"), banco())
                     .bind(QStringLiteral("i"), QDateTime(QDate(2026, 6, 1), QTime()))
                     .bind(QStringLiteral("f"), QDateTime(QDate(2026, 7, 1), QTime()));
                 q.open();
                 const int cheque = q.eof() ? 0 : q.value(0).toInt();
                 q.close();
                 if (cheque <= 0) return 0;
                 const int r = func->EliminarCheque(cheque);
                 if (r <= 0) ADD_FAILURE() << func->MensajeError.toStdString();
                 return r;
             }},
            // The account filters window on the company's chart: the petty
            // cash filter (the fourth) cleared on company 1's accounts and set
            // on the external fees subaccount alone.
            {"GuardaFiltroCuentas", "TfrmFiltrosCuentas",
             [this] {
                 const int cuenta = cuentaPorNumero("601.1");
                 if (cuenta <= 0) return 0;
                 // Clearing and setting go in one transaction, in this order. The update first
                 // takes the flag off the accounts of company 1 and the call after it sets it on
                 // one; the other way round the update would wipe the flag just set. The subquery
                 // keeps the clearing to company 1, as a copy's filter rows changed here would
                 // count as another company's.
                 qv::db::Transaction t(business());
                 exec(QStringLiteral("UPDATE \"cuentas contables filtro\" SET filtrocajachica = 0 WHERE "
                                     "idcuentacontable IN (SELECT idcuentacontable FROM \"catalogo cuentas "
                                     "contables\" WHERE idempresa = :e)"),
                      {{"e", 1}});
                 const int r = func->ModFiltroCuentas(cuenta, 4, QString(), true);
                 if (fallida(r)) return 0;
                 t.commit();
                 return r;
             }},
            // The company's SAT catalogues window: the first payment form of
            // the SAT's catalogue company 1 does not list yet added to its
            // list (or, when it lists them all, the last one taken off and
            // added again), in one unit as the window applies it.
            {"AplicaFiltroCatalogo", "TfrmFiltrosCatalogos",
             [this] {
                 const TfrmFiltrosCatalogos::Catalogo *c =
                     TfrmFiltrosCatalogos::BuscaCatalogo(QStringLiteral("Forma Pago"));
                 if (!c) return 0;
                 // Gives a key with its description, and two empty texts when the query has no
                 // row. The test for an empty key below is therefore also the test for finding
                 // nothing.
                 const auto primera = [this](const QString &sql) {
                     Query q(business(), sql);
                     q.open();
                     return q.eof() ? std::pair<QString, QString>{}
                                    : std::pair{q.value(0).toString(), q.value(1).toString()};
                 };
                 auto [clave, descripcion] = primera(QStringLiteral(
                     "SELECT cveformapago, descripcion FROM vista_cat_formapago WHERE cveformapago NOT IN (SELECT "
                     "cveformapago FROM vista_cat_formapago_empresa WHERE idempresa = 1) ORDER BY numformapago"));
                 // Worked out before the key is filled again, since afterwards an empty key would
                 // no longer tell which case this is. True means company 1 already lists every
                 // payment form, and one has to be taken off so that there is one to add.
                 const bool quita = clave.isEmpty();
                 if (quita)
                     std::tie(clave, descripcion) =
                         primera(QStringLiteral("SELECT cveformapago, descripcion FROM vista_cat_formapago_empresa "
                                                "WHERE idempresa = 1 ORDER BY numformapago DESC"));
                 if (clave.isEmpty()) return 0;
                 qv::db::Transaction t(business());
                 // Only a negative result stops the save here, while the addition after it has to
                 // give more than 0. Both happen before the commit, so a form taken off is not
                 // left off if adding it again fails.
                 if (quita && c->elimina(*func, clave, descripcion) < 0) return 0;
                 const int r = c->alta(*func, clave, descripcion);
                 if (r <= 0) {
                     ADD_FAILURE() << clave.toStdString() << ": " << func->MensajeError.toStdString();
                     return 0;
                 }
                 t.commit();
                 return r;
             }},
            // The first SAT grouping code of the general expenses (601)
            // related to company 1's external fees subaccount.
            {"AltaRelCuentasSAT", "TfrmRelacionCatalogoSAT",
             [this] {
                 const int cuenta = cuentaPorNumero("601.1");
                 // The SAT codes are in the shared conta_general schema and not in a company's
                 // tables, so no company condition applies. The pattern asks for the point after
                 // 601, which leaves out the group's own code and takes the codes under it.
                 const int sat =
                     int(uno(QStringLiteral("SELECT MIN(idcuentasat) FROM conta_general.\"catalogo cuentas "
                                            "sat\" WHERE esctamayor = 0 AND codigoagrupador LIKE "
                                            "'601.%'")));
                 if (cuenta <= 0 || sat <= 0) {
                     ADD_FAILURE() << "no subaccount or SAT code";
                     return 0;
                 }
                 const int r = func->AltaRelCuentasSAT(cuenta, sat);
                 if (r <= 0) ADD_FAILURE() << func->MensajeError.toStdString();
                 return r;
             }},
            // The reconciliation of June 2026 of company 1's first bank
            // account, each month from January carried to the next.
            {"GenerarConciliacion", "TfrmConciliacionBan",
             [=, this] {
                 int r = 0;
                 // The months have to run in order because each one's closing balance is carried
                 // to the next. The result is that of June, the last month run; banco() gives the
                 // same account each time round.
                 for (int m = 1; m <= 6; ++m) r = func->GenerarConciliacion(banco(), 2026, m);
                 return r;
             }},
            // The masters, numbered as their windows number them: the number
            // shown for company 1 (branch 1 for a salesman) taken by the save,
            // whatever number the other company's or branch's copy holds.
            {"AltaVendedorNumerado", "TfrmAltaVendedores",
             [this] {
                 // A salesman's number is counted within the company and the branch, so the second
                 // branch of company 1 can hold the same number without disturbing this one. The
                 // proposal and the save below share this scope.
                 const qv::db::Numbering::Scope ambito{{QStringLiteral("idempresa"), 1},
                                                       {QStringLiteral("idsucursal"), 1}};
                 const qint64 propuesto = qv::db::Numbering::shown(business(), QStringLiteral("vendedores"),
                                                                   QStringLiteral("numvendedor"), ambito);
                 Tfunc::Vendedor v;
                 v.nomVendedor = QStringLiteral("JORGE PEÑA LUNA");
                 v.tipoComision = QStringLiteral("Venta cobrada");
                 v.porcentajeComision = pesos("2.5");
                 v.domicilio = QStringLiteral("Padre Mier");
                 v.numExterior = QStringLiteral("1207");
                 v.colonia = QStringLiteral("Centro");
                 v.codigoPostal = 64000;
                 v.localidad = QStringLiteral("Monterrey");
                 v.estado = QStringLiteral("Nuevo León");
                 v.pais = QStringLiteral("México");
                 v.fechaRegistro = QDateTime(QDate(2026, 6, 15), QTime());
                 qint64 numero = propuesto;
                 const int id =
                     qv::data::altaNumerada(business(), QStringLiteral("vendedores"), QStringLiteral("numvendedor"),
                                            ambito, 1, propuesto, numero, [&](qint64 n) {
                                                v.numVendedor = int(n);
                                                return func->AltaVendedores(v);
                                            });
                 if (id <= 0) ADD_FAILURE() << func->MensajeError.toStdString();
                 EXPECT_EQ(numero, propuesto) << "nobody took the number shown";
                 return id;
             }},
            // A services supplier in pesos, a legal person with its RFC.
            {"AltaProveedorNumerado", "TfrmAltaProveedores",
             [this] {
                 const int pesosId = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
                 // Supplier numbers run apart for each company, kind of supplier and currency.
                 // That is why later saves that look for supplier 2 also ask for the kind
                 // 'Servicios'. The proposal and the save get the same scope and the same 2; if
                 // they differed, the number shown and the number taken could part, and the check
                 // at the end would fail.
                 const qv::db::Numbering::Scope ambito{{QStringLiteral("idempresa"), 1},
                                                       {QStringLiteral("tipoproveedor"), QStringLiteral("Servicios")},
                                                       {QStringLiteral("idmoneda"), pesosId}};
                 const qint64 propuesto = qv::db::Numbering::shown(business(), QStringLiteral("proveedores"),
                                                                   QStringLiteral("numproveedor"), ambito, 2);
                 Tfunc::Proveedor p;
                 p.idMoneda = pesosId;
                 p.nomProveedor = p.nombre = QStringLiteral("SERVICIOS CONTABLES DEL NORTE SA DE CV");
                 p.tipoPersona = QStringLiteral("Moral");
                 p.tipoProveedor = QStringLiteral("Servicios");
                 // A legal person's RFC has 12 characters, one fewer than a natural person's 13.
                 // It is passed with a leading space, which brings it to 13, and both checks below
                 // receive it in that form.
                 p.rfc = QStringLiteral(" SCN050505QX3");
                 p.esMatriz = true;
                 p.domicilio = QStringLiteral("Zaragoza");
                 p.numExterior = QStringLiteral("430");
                 p.colonia = QStringLiteral("Centro");
                 p.codigoPostal = 64000;
                 p.localidad = QStringLiteral("Monterrey");
                 p.estado = QStringLiteral("Nuevo León");
                 p.pais = QStringLiteral("México");
                 p.fechaRegistro = QDateTime(QDate(2026, 6, 15), QTime());
                 p.idEmpresa = p.idSucursal = 1;
                 p.diasCondPago = Currency(30);
                 p.usuario = QStringLiteral("prueba");
                 GuardadoProveedor g(*func, business());
                 // The form of the RFC is checked first and whether it is new second. The second
                 // check does not run after a refusal of the first, so Mensaje holds the reason of
                 // the one that refused.
                 if (!g.RevisaRFC(p.tipoPersona, p.rfc) ||
                     !g.RevisaRFCNuevo(p.rfc, 1, pesosId, p.tipoProveedor, false)) {
                     ADD_FAILURE() << g.Mensaje.toStdString();
                     return 0;
                 }
                 qint64 numero = propuesto;
                 const int id =
                     qv::data::altaNumerada(business(), QStringLiteral("proveedores"), QStringLiteral("numproveedor"),
                                            ambito, 2, propuesto, numero, [&](qint64 n) {
                                                p.numProveedor = int(n);
                                                return g.Alta(p);
                                            });
                 if (id <= 0) ADD_FAILURE() << func->MensajeError.toStdString() << g.Mensaje.toStdString();
                 EXPECT_EQ(numero, propuesto) << "nobody took the number shown";
                 return id;
             }},
            // The freight catalogues: a pick-up kind numbered within company
            // 1 branch 1 and its rate of 180.40 up to 250.5 kg; the class-1
            // and class-3 rates of 850.75 and 1,120.30 of company 1's first
            // city (the city list of the rates window is the company's).
            {"AltaTipoRecEntrega", "TfrmAltaTipoRecEntrega",
             [this] {
                 const QString tipo = QStringLiteral("Recolección");
                 // The kind of pick-up is part of the scope, so numbers run apart for each kind.
                 // The same three conditions are given again to registraNumerado() below, and the
                 // two sets have to be kept equal.
                 qint64 numero = qv::db::Numbering::shown(business(), QStringLiteral("tipos recoleccion entrega"),
                                                          QStringLiteral("numrecoleccion"),
                                                          {{QStringLiteral("idempresa"), 1},
                                                           {QStringLiteral("idsucursal"), 1},
                                                           {QStringLiteral("tiporecoleccion"), tipo}});
                 return qv::data::registraNumerado(
                     QStringLiteral("tipos recoleccion entrega"), QStringLiteral("numrecoleccion"),
                     {{QStringLiteral("idempresa"), 1},
                      {QStringLiteral("idsucursal"), 1},
                      {QStringLiteral("tiporecoleccion"), tipo}},
                     numero, QStringLiteral("el tipo de Recolección"), [&](qint64 n) {
                         return func->AltaTiposRecEntrega(tipo, int(n), QStringLiteral("Recolección en planta"),
                                                          QDateTime(QDate(2026, 6, 15), QTime()));
                     });
             }},
            {"AltaTarifaRecEntrega", "TfrmAltaTarifaRecEntrega",
             [this] {
                 // Finds by name the pick-up kind that the entry before this one wrote, so the two
                 // must stay in that order and keep the same two texts. If it is not there, the
                 // save gives 0 without writing a rate.
                 const int tipo = func->IDRecoleccionPorNombre(QStringLiteral("Recolección"),
                                                               QStringLiteral("Recolección en planta"));
                 if (tipo <= 0) return 0;
                 return qv::data::guardaCambios([&] {
                     return func->AltaTarifaRecEntrega(tipo, pesos("250.5"), pesos("180.40"),
                                                       QDateTime(QDate(2026, 6, 15), QTime()));
                 });
             }},
            {"AltaTarifaClaseCiudad", "TfrmAltaTarifaClaseCiudad",
             [this] {
                 qv::ui::Lista id, clave, nombre;
                 func->LlenaCiudades(id, clave, nombre);
                 // The three lists are filled side by side. The first position is passed over and
                 // the second one gives the city, so a list with a single entry or none leaves the
                 // id at 0 and the save stops.
                 const int ciudad = id.count() > 1 ? id.item(1).toInt() : 0;
                 if (ciudad <= 0) return 0;
                 return qv::data::guardaCambios([&] {
                     const QDateTime fecha(QDate(2026, 6, 15), QTime());
                     const int r = func->AltaTarifaClaseCiudad(ciudad, 1, pesos("850.75"), fecha);
                     // The class 3 rate is written only after the class 1 rate succeeded. When the
                     // first fails its own result is returned, so guardaCambios() sees the failure
                     // and not a later success.
                     return r > 0 ? func->AltaTarifaClaseCiudad(ciudad, 3, pesos("1120.30"), fecha) : r;
                 });
             }},
            // A wording of the customers' services, numbered within its
            // catalogue of company 1 branch 1; a supplier wording kept under
            // the external fees expense subaccount.
            {"AltaRedaccion", "TfrmAltaRedaccion",
             [this] {
                 const qv::sales::CatalogoProducto catalogo;
                 const qint64 propuesto = catalogo.propuesto(business());
                 // The number is taken and the wording is written in one transaction. A failed
                 // write leaves before the commit, so a number is not confirmed as taken with no
                 // product behind it.
                 qv::db::Transaction t(business());
                 const int numero = int(catalogo.toma(business(), propuesto, propuesto));
                 const int id = func->AltaProductos(
                     catalogo.producto(numero, QStringLiteral("Servicio de asesoría contable de junio de 2026"),
                                       QDateTime(QDate(2026, 6, 15), QTime())));
                 if (fallida(id)) return 0;
                 t.commit();
                 EXPECT_EQ(numero, propuesto) << "nobody took the number shown";
                 return id;
             }},
            {"AltaRedaccionAsociada", "TfrmAltaRedaccionAsociada",
             [this] {
                 const qv::sales::CatalogoProducto catalogo{QStringLiteral("Servicios"), QStringLiteral("Proveedor"), 0,
                                                            cuentaPorNumero("601.1"), false};
                 // The catalogue was built with whatever the search for account 601.1 gave, so a
                 // result of 0 shows here as an account id that is not above 0. A wording tied to
                 // no account is not written.
                 if (catalogo.idCuentaContable <= 0) return 0;
                 const int numero = int(catalogo.propuesto(business()));
                 Tfunc::Producto p = catalogo.producto(numero, QStringLiteral("Honorarios por auditoría de estados"),
                                                       QDateTime(QDate(2026, 6, 15), QTime()));
                 const int id = func->AltaProductos(p);
                 if (id <= 0) ADD_FAILURE() << func->MensajeError.toStdString();
                 return id;
             }},
            // The sales price of 1,875.333333 (six decimals, as the prices
            // window keeps them) of company 1 branch 1's first sales
            // subaccount that has a product.
            {"AltaProdCtasPrecios", "TfrmAltaPrecios",
             [this] {
                 // This is a query object shared through qry and not a local one, so it is closed
                 // before its parameters are bound and closed again after reading. Left open, it
                 // would reach its next user in the middle of this one's rows.
                 Query &q = qry->ProductosCtas;
                 q.close();
                 q.bind(QStringLiteral("pIDEmpresa"), 1);
                 q.bind(QStringLiteral("pIDSucursal"), 1);
                 q.bind(QStringLiteral("pIDCtaMayor"), func->IDCuentaPorNomFijo(QStringLiteral("VENTAS")));
                 int productoCuenta = 0;
                 // Walks the sales subaccounts until one has a product, as those without give an
                 // id that is not above 0. The first id found ends the loop; reaching the end
                 // without one is reported as a failure.
                 for (q.open(); !q.eof() && productoCuenta <= 0; q.next())
                     productoCuenta = q.field(QStringLiteral("idproductocuenta")).asInteger();
                 q.close();
                 if (productoCuenta <= 0) {
                     ADD_FAILURE() << "no sales subaccount with a product";
                     return 0;
                 }
                 return func->AltaProdCtasPrecios(productoCuenta, qv::Currency::fromString(QStringLiteral("1875.3333")),
                                                  QDateTime(QDate(2026, 6, 15), QTime()), QStringLiteral("prueba"));
             }},
            // A service of the customers' catalogue at 1,250.50 with its SAT
            // keys (84111500 accounting services, unit E48 service unit).
            {"AltaProductoConPrecio", "TfrmAltaProductos TfrmAltaProductosExpress",
             [this] {
                 const qv::sales::CatalogoProducto catalogo;
                 const qint64 propuesto = catalogo.propuesto(business());
                 QString descripcion;
                 const int prodServ = func->IDCatProdServ(QStringLiteral("84111500"), descripcion);
                 const int unidad = int(uno(QStringLiteral(
                     "SELECT MIN(idcatclaveunidad) FROM \"cat claveunidad\" WHERE claveunidad = 'E48'")));
                 qv::db::Transaction t(business());
                 const int numero = int(catalogo.toma(business(), propuesto, propuesto));
                 Tfunc::Producto p = catalogo.producto(numero, QStringLiteral("Asesoría contable mensual"),
                                                       QDateTime(QDate(2026, 6, 15), QTime()));
                 p.claveProducto = QStringLiteral("ASE-01");
                 p.uniMedProducto = QStringLiteral("Servicio");
                 // The flag before the SAT key says whether the key was found in the catalogue.
                 // The product and its price of 1,250.50 go through one call inside the
                 // transaction opened above, and are confirmed together by the commit.
                 const int id =
                     qv::sales::altaProductoConPrecio(p, {pesos("1250.50"), {}, {}, 0}, prodServ > 0, prodServ, unidad);
                 if (fallida(id)) return 0;
                 t.commit();
                 EXPECT_EQ(numero, propuesto) << "nobody took the number shown";
                 return id;
             }},
            {"AltaCheques", "",
             [=, this] {
                 Tfunc::Cheque c;
                 c.idEmpresa = 1;
                 c.idSucursal = 1;
                 c.idBancoCuenta = banco();
                 c.tipoCheque = QStringLiteral("Cheque");
                 // Read when this closure runs, so it follows the cheques that the payments
                 // earlier in the list have written. A number worked out while the list was being
                 // built would already be taken by now.
                 c.numCheque = siguienteCheque();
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
                 // Customer and currency are read from the invoice itself, so the note agrees with
                 // the invoice it is applied to even if the demo firm's first invoice changes.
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
                 // The register row is what ties the note to the invoice, and it needs the note's
                 // id, so the note is written first. The amount paid is the note's total, 11.60,
                 // taken from the same field so that the two cannot drift apart.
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
            // The masters, each a new record under the number its window
            // shows: the others' copies hold the same numbers, so a number
            // or lookup read across the companies would take or change theirs.
            {"AltaCiudades", "TfrmAltaCiudades",
             [this] {
                 const qv::db::Numbering::Scope ambito{{QStringLiteral("idempresa"), 1},
                                                       {QStringLiteral("idsucursal"), 1}};
                 qint64 n = qv::db::Numbering::shown(business(), QStringLiteral("ciudades"),
                                                     QStringLiteral("numciudad"), ambito);
                 const int estado =
                     int(uno(QStringLiteral("SELECT MIN(identidadfederativa) FROM "
                                            "vista_entidades_federativas")));
                 // registraNumerado() is given the table, column and scope that the number shown
                 // was read with, and calls back with the number to write. The callback uses that
                 // number and not n, which is what had been offered. The other catalogues below
                 // that are registered this way follow the same pattern.
                 return qv::data::registraNumerado(QStringLiteral("ciudades"), QStringLiteral("numciudad"), ambito, n,
                                                   QStringLiteral("la ciudad"), [&](qint64 num) {
                                                       return func->AltaCiudades(
                                                           estado, int(num), QStringLiteral("TEH"),
                                                           QStringLiteral("Tehuacán"), QStringLiteral("SUR"),
                                                           pesos("127.5"), QDate(2026, 6, 15).startOfDay());
                                                   });
             }},
            {"AltaPermisionarios", "TfrmAltaPermisionarios",
             [this] {
                 const qv::db::Numbering::Scope ambito{{QStringLiteral("idempresa"), 1},
                                                       {QStringLiteral("idsucursal"), 1}};
                 qint64 n = qv::db::Numbering::shown(business(), QStringLiteral("permisionarios"),
                                                     QStringLiteral("numpermisionario"), ambito);
                 return qv::data::registraNumerado(QStringLiteral("permisionarios"), QStringLiteral("numpermisionario"),
                                                   ambito, n, QStringLiteral("el permisionario"), [&](qint64 num) {
                                                       return func->AltaPermisionarios(
                                                           int(num), QStringLiteral("PRM-7"), QStringLiteral("Física"),
                                                           QStringLiteral("ROGL800101AB1"), QStringLiteral("Rosas"),
                                                           QStringLiteral("Gómez"), QStringLiteral("Luis"),
                                                           QStringLiteral("Rosas Gómez Luis"), pesos("12.5"),
                                                           QDate(2026, 6, 15).startOfDay());
                                                   });
             }},
            // The class fractions are one catalogue of the firm.
            {"AltaFraccionClase", "TfrmAltaFraccionesClase",
             [this] {
                 // No scope is given here or in the call below, so the number is counted over the
                 // whole table and not within a company. Both calls have to agree on that. The
                 // code is built from the number, as in FR-7 for number 7, and so is as unique as
                 // the number is.
                 qint64 n = qv::db::Numbering::shown(business(), QStringLiteral("fracciones clase"),
                                                     QStringLiteral("numfraccion"));
                 return qv::data::registraNumerado(QStringLiteral("fracciones clase"), QStringLiteral("numfraccion"),
                                                   {}, n, QStringLiteral("la fracción"), [&](qint64 num) {
                                                       return func->AltaFraccionClase(
                                                           int(num), 3, QStringLiteral("FR-%1").arg(num),
                                                           QStringLiteral("Tubería de acero"));
                                                   });
             }},
            // A driver with his subaccount under "DEUDORES VARIOS", numbered
            // after company 1's last one there.
            {"AltaChofer", "TfrmAltaChofer",
             [this] {
                 const qv::db::Numbering::Scope ambito{{QStringLiteral("idempresa"), 1},
                                                       {QStringLiteral("idsucursal"), 1}};
                 qint64 n = qv::db::Numbering::shown(business(), QStringLiteral("choferes"),
                                                     QStringLiteral("numchofer"), ambito);
                 Tfunc::Chofer c;
                 c.paterno = QStringLiteral("Hernández");
                 c.materno = QStringLiteral("Ruiz");
                 c.nombre = QStringLiteral("Pedro");
                 c.nomChofer = QStringLiteral("Hernández Ruiz Pedro");
                 c.tipoPersona = QStringLiteral("Física");
                 c.rfc = QStringLiteral("HERP850312QW2");
                 c.domicilio = QStringLiteral("Av. Juárez");
                 c.numExterior = QStringLiteral("18");
                 c.colonia = QStringLiteral("Centro");
                 c.codigoPostal = 72000;
                 c.localidad = QStringLiteral("Puebla");
                 c.estado = QStringLiteral("Puebla");
                 c.pais = QStringLiteral("México");
                 const int idMayor = func->IDCuentaPorNomFijo(QStringLiteral("DEUDORES VARIOS"));
                 int idCuenta = 0;
                 return qv::data::registraNumerado(QStringLiteral("choferes"), QStringLiteral("numchofer"), ambito, n,
                                                   QStringLiteral("el chofer"), [&](qint64 num) {
                                                       c.numChofer = int(num);
                                                       // The driver and his ledger subaccount are made
                                                       // within the one callback, so they are written under
                                                       // the same numbering step. The major account is
                                                       // looked up before it, and idCuenta is there to
                                                       // receive the subaccount.
                                                       return qv::freight::altaChoferConCuenta(*func, 1, 1, c, idMayor,
                                                                                               idCuenta);
                                                   });
             }},
            // A unit of the gas family and a truck of the freight family with
            // driver 1 and the new permit holder.
            {"AltaCamiones", "TfrmAltaCamiones",
             [this] {
                 // The kind of truck is part of the scope, here "Pipa". AltaCamionesTrans counts
                 // its own kind in the same table, so a gas unit and a freight truck can have the
                 // same number.
                 const qv::db::Numbering::Scope ambito{{QStringLiteral("idempresa"), 1},
                                                       {QStringLiteral("idsucursal"), 1},
                                                       {QStringLiteral("tipocamion"), QStringLiteral("Pipa")}};
                 qint64 n = qv::db::Numbering::shown(business(), QStringLiteral("camiones"),
                                                     QStringLiteral("numcamion"), ambito);
                 return qv::data::registraNumerado(
                     QStringLiteral("camiones"), QStringLiteral("numcamion"), ambito, n, QStringLiteral("la unidad"),
                     [&](qint64 num) {
                         return func->AltaCamiones(
                             1, 1, QStringLiteral("Pipa"), int(num), QStringLiteral("P-%1").arg(num),
                             QStringLiteral("Pipa de 5,000 litros"), QStringLiteral("Kenworth"), QStringLiteral("T370"),
                             QStringLiteral("PX-7"), QStringLiteral("RFV-22"), QStringLiteral("SJ-4471"),
                             pesos("5000.000"), pesos("4750.250"), QDate(2026, 6, 15).startOfDay());
                     });
             }},
            {"AltaCamionesTrans", "TfrmAltaCamionesTrans",
             [this] {
                 const qv::db::Numbering::Scope ambito{{QStringLiteral("idempresa"), 1},
                                                       {QStringLiteral("idsucursal"), 1},
                                                       {QStringLiteral("tipocamion"), QStringLiteral("")}};
                 qint64 n = qv::db::Numbering::shown(business(), QStringLiteral("camiones"),
                                                     QStringLiteral("numcamion"), ambito);
                 const int chofer = choferUno();
                 // Takes the branch's first permit holder. AltaPermisionarios comes earlier in the
                 // list, so there is one to find even if the demo firm had none.
                 const int permisionario = int(uno(QStringLiteral(
                     "SELECT MIN(idpermisionario) FROM permisionarios WHERE idempresa = 1 AND idsucursal = 1")));
                 const QDateTime fecha = QDate(2026, 6, 15).startOfDay();
                 return qv::data::registraNumerado(
                     QStringLiteral("camiones"), QStringLiteral("numcamion"), ambito, n, QStringLiteral("el camión"),
                     [&](qint64 num) {
                         // Three writes that depend on each other: the truck, its link to the
                         // permit holder and driver, and its link to the driver. Each runs only if
                         // the one before succeeded. The truck's id is returned on success and the
                         // failed step's result otherwise, so registraNumerado() is told of a
                         // failure in a link as well as in the truck.
                         const int idCamion = func->AltaCamiones(
                             1, 1, QStringLiteral(""), int(num), QString::number(num), QStringLiteral(""),
                             QStringLiteral("Freightliner"), QStringLiteral("Cascadia"), QStringLiteral("DD15"),
                             QStringLiteral("RFV-9"), QStringLiteral("TR-1180"), Currency(), Currency(), fecha);
                         if (idCamion <= 0) return idCamion;
                         int r = func->AltaCamionPermisionarioChofer(idCamion, permisionario, chofer, fecha,
                                                                     QStringLiteral("prueba"));
                         if (r > 0) r = func->AltaCamionChofer(idCamion, chofer, fecha);
                         return r > 0 ? idCamion : r;
                     });
             }},
            // A new bank account of company 1 branch 1, fiscal, and one
            // kept apart from the books.
            {"AltaBancos", "TfrmAltaBancos",
             [this] {
                 qv::treasury::CuentaBancoNueva c;
                 c.numBanco = qv::treasury::siguienteNumBanco();
                 c.nomBanco = QStringLiteral("BANORTE");
                 c.idMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
                 c.cuentaBancaria = QStringLiteral("0456789123");
                 c.clabe = QStringLiteral("072650004567891234");
                 c.fechaRegistro = QDate(2026, 6, 15).startOfDay();
                 c.esFiscal = true;
                 c.idRFC = rfcProveedor();
                 c.idTipoCuentaBanco =
                     int(uno(QStringLiteral("SELECT MIN(idtipocuentabanco) FROM "
                                            "vista_tipo_cuentas_banco")));
                 c.idBancoSAT = int(uno(QStringLiteral("SELECT MIN(idbancosat) FROM conta_general.\"bancos sat\"")));
                 // The result is also a code: when it is not above 0, mensajeAltaBancos() turns it
                 // into the text of the refusal, so the value has to be kept and not reduced to
                 // true or false.
                 const int r = qv::treasury::registraCuentaBanco(c);
                 if (r <= 0) ADD_FAILURE() << qv::treasury::mensajeAltaBancos(r).toStdString();
                 return r;
             }},
            {"AltaBancosNF", "TfrmAltaBancosNF",
             [this] {
                 // The account kept apart from the books leaves out what the fiscal one above
                 // carries: no CLABE, RFC, kind of account or SAT bank. Its number comes from the
                 // same call as the fiscal account's, made after that account was saved.
                 qv::treasury::CuentaBancoNueva c;
                 c.numBanco = qv::treasury::siguienteNumBanco();
                 c.nomBanco = QStringLiteral("CAJA FUERTE OFICINA");
                 c.idMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
                 c.cuentaBancaria = QStringLiteral("CF-01");
                 c.fechaRegistro = QDate(2026, 6, 15).startOfDay();
                 c.esFiscal = false;
                 const int r = qv::treasury::registraCuentaBanco(c);
                 if (r <= 0) ADD_FAILURE() << qv::treasury::mensajeAltaBancos(r).toStdString();
                 return r;
             }},
            // A customer of company 1 under the number its master proposes,
            // with its payment data.
            {"AltaClientes", "TfrmAltaClientes",
             [this] {
                 const qv::db::Numbering::Scope ambito{{QStringLiteral("idempresa"), 1}};
                 const qint64 propuesto = qv::db::Numbering::shown(business(), QStringLiteral("clientes"),
                                                                   QStringLiteral("numcliente"), ambito, 2);
                 qint64 numero = propuesto;
                 Tfunc::Cliente c;
                 c.idMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
                 c.nomCliente = QStringLiteral("MATERIALES DEL GOLFO SA DE CV");
                 c.rfc = QStringLiteral("MGO0309158V3");
                 c.esMatriz = true;
                 c.domicilio = QStringLiteral("Blvd. Costero");
                 c.numExterior = QStringLiteral("1204");
                 c.colonia = QStringLiteral("Centro");
                 c.codigoPostal = 91700;
                 c.localidad = QStringLiteral("Veracruz");
                 c.estado = QStringLiteral("Veracruz");
                 c.pais = QStringLiteral("México");
                 c.tipoPersona = QStringLiteral("Moral");
                 c.tipoCliente = QStringLiteral("Cliente");
                 c.diasCondPago = Currency(30);
                 c.limiteCredito = pesos("85000");
                 c.fechaRegistro = QDateTime(QDate(2026, 6, 15), QTime(9, 30));
                 c.idEmpresa = 1;
                 GuardadoCliente g(*func, business());
                 // The two checks answer in opposite senses. The first is true when the RFC is
                 // well formed, the second when it is already in use, hence the negation on one of
                 // them. The second is asked for company 1 and for this currency and kind of
                 // customer.
                 if (!g.RevisaRFC(c.tipoPersona, c.rfc) || g.RFCRepetido(c.rfc, 1, c.idMoneda, c.tipoCliente)) {
                     ADD_FAILURE() << g.Mensaje.toStdString();
                     return 0;
                 }
                 const int r =
                     qv::data::altaNumerada(business(), QStringLiteral("clientes"), QStringLiteral("numcliente"),
                                            ambito, 2, propuesto, numero, [&](qint64 n) {
                                                c.numCliente = int(n);
                                                // The payment data belong to the new customer and
                                                // need its id, so they are written inside the same
                                                // callback. If they fail, their result is returned
                                                // in place of the customer's id, and altaNumerada()
                                                // does not take the customer alone for a success.
                                                const int id = g.Alta(c);
                                                if (id <= 0) return id;
                                                const int m = func->AltaClientesMetodoPago(
                                                    id, QStringLiteral("Transferencia"), QStringLiteral("4471"), 0, 0,
                                                    0, QStringLiteral("30 días"));
                                                return m > 0 ? id : m;
                                            });
                 if (r <= 0) ADD_FAILURE() << (g.Mensaje + func->MensajeError).toStdString();
                 return r;
             }},
            // The company's links to other databases: its mail account, a
            // linked company, a secondary connection, its payroll branch and
            // its ADO source.
            {"AltaEmpresaCorreo", "TfrmAltaEmpresaCorreo",
             [this] {
                 return func->AltaEmpresaCorreo(
                     QStringLiteral("Facturación Demo"), QStringLiteral("facturas@demo.mx"),
                     QStringLiteral("contabilidad@demo.mx"), QStringLiteral("facturas@demo.mx"),
                     func->EncriptaTexto(QStringLiteral("s3creta")), QStringLiteral("smtp.demo.mx"), 587,
                     QStringLiteral("pop.demo.mx"), 995, QStringLiteral("Factura {serie}{folio}"),
                     QStringLiteral("Adjuntamos su factura."), true);
             }},
            {"AltaEmpresaLigada", "TfrmAltaEmpresaLigada",
             [this] {
                 return func->AltaEmpresaLigada(QStringLiteral("TRANSPORTES LIGADOS"), QStringLiteral("TLI"),
                                                QStringLiteral("127.0.0.1"), QStringLiteral("ligada"),
                                                QStringLiteral("conta"), QStringLiteral("clave"), 0);
             }},
            {"AltaEmpresasConSecun", "TfrmAltaEmpresaSec",
             [this] {
                 return func->AltaEmpresasConSecun(0, 1, QStringLiteral("SEC1"), QStringLiteral("127.0.0.1"),
                                                   QStringLiteral("secundaria"), QStringLiteral("conta"),
                                                   QStringLiteral("clave"), 1, 0);
             }},
            {"AltaEmpresasSucNominas", "TfrmAltaEmpresaSucNom",
             [this] {
                 return func->AltaEmpresasSucNominas(1, 1, QStringLiteral("127.0.0.1"), QStringLiteral("nominas"),
                                                     QStringLiteral("conta"), QStringLiteral("clave"), 1, 1,
                                                     QStringLiteral("prueba"));
             }},
            {"AltaEmpresasConnADO", "TfrmAltaEmpresaConnADO",
             [this] {
                 return func->AltaEmpresasConnADO(1, QStringLiteral("conta"), QStringLiteral("clave"),
                                                  QStringLiteral("C:/datos/externa.mdb"), QStringLiteral("Read"));
             }},
            // A subaccount of company 1's "BANCOS" after its last one there,
            // with its SAT grouping code, in one unit.
            {"AltaSubCtasCatalogo", "TfrmAltaCuentasContables",
             [this] {
                 const int padre = func->IDCuentaPorNomFijo(QStringLiteral("BANCOS"));
                 // The position is one past the highest under "BANCOS", so the new account goes to
                 // the end of the list. The siembra helpers pass 0 in this place instead.
                 const int posicion = func->MaxPosicionPorAntecesor(padre) + 1;
                 const int idSAT =
                     int(uno(QStringLiteral("SELECT MIN(idcuentasat) FROM conta_general.\"catalogo "
                                            "cuentas sat\" WHERE esctamayor = 0")));
                 int id = 0;
                 // The callback answers with true only when both the account and its SAT relation
                 // were written. The id is captured by reference, as the unit itself gives back a
                 // text and not an id.
                 const QString error = guardaCuentaEnUnidad([&] {
                     id = func->AltaSubCtas(padre, posicion, QStringLiteral("Banco Regional Norte"), false, false,
                                            false, false);
                     return id > 0 && func->AltaRelCuentasSAT(id, idSAT) > 0;
                 });
                 // Success is a null text and not just an empty one, so isNull() is the test that
                 // counts. An empty text that is not null would be reported as a failure and give
                 // 0.
                 if (!error.isNull()) ADD_FAILURE() << error.toStdString();
                 return error.isNull() ? id : 0;
             }},
            // A sundry debtor's subaccount with his person data.
            {"RegistroDeudor", "TfrmAltaCuentasDetalles",
             [this] {
                 DatosDeudor d;
                 // A natural person gives surnames and first names, where the legal person sown in
                 // siembraCuentas() gives a company name. Between them the seed and this save go
                 // through both forms of the same registration.
                 d.tipoPersona = QStringLiteral("Física");
                 d.paterno = QStringLiteral("Salazar");
                 d.materno = QStringLiteral("Mendoza");
                 d.nombres = QStringLiteral("Rosa");
                 d.rfc = QStringLiteral("SAMR7705213K8");
                 d.domicilio = QStringLiteral("Calle 5 de Mayo");
                 d.colonia = QStringLiteral("Centro");
                 d.localidad = QStringLiteral("Puebla");
                 RegistroDeudor r;
                 const int id = r.Guarda(func->IDCuentaPorNomFijo(QStringLiteral("DEUDORES VARIOS")),
                                         func->IDMonedaPorTipo(QStringLiteral("Pesos")), d);
                 if (id <= 0) ADD_FAILURE() << r.Mensaje.toStdString();
                 return id;
             }},
            // The fiscal folio typed on company 1's supplier invoice A9101.
            {"ActualizaUUIDFactura", "TfrmAgregarDatosDoc",
             [this] {
                 // Invoice A9101 is not part of the demo firm: GuardaFacturaProveedor writes it,
                 // and the families' saves run before these. If that save failed there is no
                 // invoice to find, and this one gives 0.
                 const int idFactura =
                     int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE idempresa = 1 AND idsucursal = 1 AND "
                                            "tipofactura = 'Proveedor' AND serie = 'A' AND numfactura = 9101")));
                 if (idFactura <= 0) return 0;
                 return func->ActualizaUUIDFactura(idFactura, QStringLiteral("C6666666-6666-4666-8666-666666666666"));
             }},
            // A transport figure (an owner) of the carta porte, numbered
            // within its kind.
            {"AltaFiguraTransporte", "TfrmAltaFiguraTransporte",
             [this] {
                 Tfunc::FiguraTransporte f;
                 f.idCatCPFiguraTransporte =
                     int(uno(QStringLiteral("SELECT MIN(idcacpfiguratransporte) FROM vista_catcp_figuratransporte")));
                 // Built after the kind is set, because the scope takes the kind's id at this
                 // point. Filling the kind afterwards would count the number within the wrong one.
                 const qv::db::Numbering::Scope ambito{
                     {QStringLiteral("idcatcpfiguratransporte"), f.idCatCPFiguraTransporte}};
                 qint64 n = qv::db::Numbering::shown(business(), QStringLiteral("figuras transporte"),
                                                     QStringLiteral("numfigura"), ambito);
                 f.rfcFigura = QStringLiteral("ROGL800101AB1");
                 f.numLicencia = QStringLiteral("LIC-55021");
                 f.nombreFigura = QStringLiteral("Rosas Gómez Luis");
                 f.calle = QStringLiteral("Av. Reforma");
                 f.numExterior = QStringLiteral("77");
                 f.codigoPostal = QStringLiteral("72000");
                 return qv::data::guardaConNumero(QStringLiteral("figuras transporte"), QStringLiteral("numfigura"),
                                                  ambito, n, [&](qint64 num) {
                                                      f.numFigura = int(num);
                                                      return func->AltaFiguraTransporte(f);
                                                  });
             }},
            // A truck of the carta porte with its SCT permit and vehicle
            // configuration of company 1's copies of the SAT keys.
            {"AltaCamionRemCP", "TfrmAltaCamionRemCP",
             [this] {
                 const qv::db::Numbering::Scope ambito{{QStringLiteral("tiporegistro"), QStringLiteral("Camión")}};
                 qint64 n = qv::db::Numbering::shown(business(), QStringLiteral("camiones remolques cp"),
                                                     QStringLiteral("numcamion"), ambito);
                 // The permit, like the vehicle configuration below, is read through company 1's
                 // own view of the SAT keys. The other companies have copies of those rows, so the
                 // lowest id without the company condition could be another company's.
                 const int permiso = int(uno(QStringLiteral(
                     "SELECT MIN(idcatcptipopermiso) FROM vista_catcp_tipopermiso_empresa WHERE idempresa = 1")));
                 const int config =
                     int(uno(QStringLiteral("SELECT MIN(idcatcpconfigauto) FROM "
                                            "vista_catcp_configautotransporte_empresa WHERE idempresa = 1")));
                 const int chofer = choferUno();
                 const int r = qv::data::guardaConNumero(
                     QStringLiteral("camiones remolques cp"), QStringLiteral("numcamion"), ambito, n, [&](qint64 num) {
                         return func->AltaCamionRemCP(
                             QStringLiteral("Camión"), int(num), QStringLiteral("Kenworth"),
                             QStringLiteral("SJ-4471-B"), 2020, permiso, QStringLiteral("SCT-771204"), config,
                             QStringLiteral("Seguros del Centro"), QStringLiteral("POL-8812"), 0, chofer);
                     });
                 if (r <= 0) ADD_FAILURE() << func->MensajeError.toStdString();
                 return r;
             }},
            // A supplier's charge note of 1,160.00 at 16 %: 1,160.00 / 1.16
            // = 1,000.00 of honoraria and 160.00 of IVA.
            {"GuardaNotaCargo", "TfrmAltaNotaCargo",
             [this] {
                 qv::purchases::NotaCargo n;
                 // In July, the closings above having closed June; the
                 // saves below run on that day too.
                 func->Reloj = [] { return QDate(2026, 7, 6); };
                 // The July clock outlasts this save. The entries after it, from the balance
                 // clean-up to the supplier's credit note, date their documents in July 2026, so
                 // putting one of them before this point, or this one before the closings, changes
                 // the month it works in.
                 n.ejercicio = 2026;
                 n.mes = 7;
                 n.serie = QStringLiteral("C");
                 n.numero = 77;
                 n.fecha = QDate(2026, 7, 3);
                 n.rfcProveedor = QStringLiteral("IIA040805DZ4");
                 n.tipoProducto = QStringLiteral("Servicios");
                 n.tieneIVA = true;
                 n.porcIVA = Currency(16);
                 n.total = pesos("1160");
                 // The one line carries the full 1,160.00 with its IVA inside, the same figure as
                 // the note's total. The split into 1,000.00 and 160.00 is left to the save, which
                 // is told the rate above.
                 n.lineas.push_back(
                     {QStringLiteral("Honorarios externos personas físicas"), cuentaPorNumero("601.1"), pesos("1160")});
                 if (rechazada(qv::purchases::revisaNotaCargo(n))) return 0;
                 const qv::purchases::NotaCargoGuardada r = qv::purchases::guardaNotaCargo(n);
                 if (!r.ok()) ADD_FAILURE() << r.mensaje.toStdString();
                 return r.idFactura;
             }},
            // The residual 0.37 of company 1's first customer invoice
            // written off to "Diferencias".
            {"DepuracionSaldos", "TfrmAltaDepuracionSaldos",
             [=, this] {
                 const int idFactura = factura();
                 if (idFactura <= 0) return 0;
                 Query q(business(), QStringLiteral("SELECT f.idcliente, f.idmoneda, f.totalpagar, c.idcuentacontable "
                                                    "FROM facturas f JOIN clientes c ON c.idcliente = f.idcliente "
                                                    "WHERE f.idfactura = :f"));
                 q.bind(QStringLiteral("f"), idFactura);
                 q.open();
                 DepuracionSaldos::Factura f;
                 f.idFactura = idFactura;
                 f.referencia = QStringLiteral("Factura %1").arg(idFactura);
                 f.tipoMoneda = QStringLiteral("Pesos");
                 f.total = q.field(QStringLiteral("totalpagar")).asCurrency();
                 // Balance and amount written off are both set by hand to 0.37, so the whole of
                 // what is declared as pending is cleared. The total, customer, currency and
                 // ledger account are those of the real invoice.
                 f.saldo = f.importe = pesos("0.37");
                 f.idCliente = q.field(QStringLiteral("idcliente")).asInteger();
                 f.idMoneda = q.field(QStringLiteral("idmoneda")).asInteger();
                 f.idCtaCliente = q.field(QStringLiteral("idcuentacontable")).asInteger();
                 q.close();
                 DepuracionSaldos d(true);
                 d.Fecha = QDate(2026, 7, 3);
                 d.NumPoliza = 1;
                 d.IDCuentaDiferencias = func->IDSubCuentaPorNomFijo(
                     func->IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES")), QStringLiteral("Diferencias"));
                 // One result comes back for each invoice passed. With the single invoice here the
                 // first is read with value(), which does not go out of bounds if the list is
                 // empty, and becomes 1 or 0 so that it fits the rule of being above 0 when
                 // something was written.
                 const QList<DepuracionSaldos::Resultado> r = d.Aplica({f});
                 if (d.HuboError) ADD_FAILURE() << d.MensajeDepuracion.toStdString();
                 return r.value(0) == DepuracionSaldos::Resultado::Escrita ? 1 : 0;
             }},
            // A collection bank: one catalogue of the firm, numbered over it.
            {"AltaBancosCobros", "TfrmAltaBancosCobros",
             [this] {
                 int n = int(qv::db::Numbering::shown(business(), QStringLiteral("bancos"), QStringLiteral("banco")));
                 return qv::treasury::registraBancoCobro(n, QStringLiteral("BANCO COBRANZA REGIONAL"),
                                                         QStringLiteral("BCR"));
             }},
            // A quotation to company 1's customer 301 of one typed wording
            // (registered as the customer's own): 2.500 services at
            // 1,234.56 = 3,086.40, IVA at 16 % 493.824 -> 493.82, total
            // 3,580.22.
            {"GuardaCotizacion", "TfrmAltaCotizacion",
             [this] {
                 qv::sales::CabeceraCotizacion c;
                 c.serie = QStringLiteral("COT");
                 c.numero = qv::sales::numeroPropuestoCotizacion(c.serie);
                 // Customer 301 exists in company 2's copy as well, so the company is part of the
                 // search. The currency is then read from the customer, which keeps the quotation
                 // in the currency he is billed in.
                 c.idCliente = int(
                     uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 301")));
                 if (c.idCliente <= 0) return 0;
                 c.idMoneda =
                     int(uno(QStringLiteral("SELECT idmoneda FROM clientes WHERE idcliente = %1").arg(c.idCliente)));
                 c.fecha = QDateTime(QDate(2026, 7, 6), QTime(11, 15));
                 c.formaPago = QStringLiteral("Transferencia electrónica de fondos");
                 c.condPago = QStringLiteral("30 días");
                 c.lugarExp = QStringLiteral("Puebla, Puebla");
                 c.diasCondPago = Currency(30);
                 qv::documents::LineaCotizacion l;
                 l.redaccion = QStringLiteral("Mantenimiento preventivo de montacargas");
                 l.unidad = QStringLiteral("Servicio");
                 l.nomFijoCuenta = QStringLiteral("Flete");
                 l.idCuentaPartida =
                     int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" WHERE "
                                            "idempresa = 1 AND nomcuentafijo = 'Flete'")));
                 l.cantidad = pesos("2.5");
                 l.precio = pesos("1234.56");
                 // The amounts are given as the window would have worked them out, with the IVA
                 // already rounded to cents. They have to add up: 3,086.40 + 493.82 = 3,580.22.
                 l.importe = l.subtotal = pesos("3086.40");
                 l.porcIVA = Currency(16);
                 l.iva = pesos("493.82");
                 l.total = pesos("3580.22");
                 const qv::sales::CotizacionGuardada r = qv::sales::guardaCotizacion(c, {l});
                 if (r.idCotizacion <= 0) ADD_FAILURE() << r.mensaje.toStdString();
                 return r.idCotizacion;
             }},
            // The waybill above handed to driver 1 to collect, gathered by
            // its typed number as the window gathers it: his subaccount under
            // "DOCUMENTOS POR COBRAR" made with it.
            {"GuardaEntregaGuias", "TfrmAltaGuiaCobLiq",
             [this] {
                 // The newest invoice of series G is the waybill GuardaGuia wrote earlier in the
                 // run. Its full number, and not its id, is then passed on, so the search by
                 // number is part of what is compared between the two firms.
                 const QString numero =
                     texto(QStringLiteral("SELECT numfaccomp FROM vista_facturas_datos_principales WHERE "
                                          "idempresa = 1 AND idsucursal = 1 AND serie = 'G' ORDER BY "
                                          "idfactura DESC LIMIT 1"));
                 if (numero.isEmpty()) return 0;
                 qv::freight::GuiasRecogidas g = qv::freight::guiasPorNumero({numero}, {}, 0);
                 if (g.guias.isEmpty()) {
                     ADD_FAILURE() << g.aviso().toStdString();
                     return 0;
                 }
                 qv::freight::ChoferCobranza chofer{choferUno(), QStringLiteral("Martínez López Juan"), 0};
                 const qv::freight::ResultadoEntrega r = qv::freight::guardaEntrega(
                     chofer, qv::freight::CuentasCobranza::lee(), QDate(2026, 7, 6), g.guias);
                 if (!r.guardado) ADD_FAILURE() << r.mensaje.toStdString();
                 // The waybills were handed over in g, and the save leaves in each one the id of
                 // the debtor row it made. That id is the result, which is why it is read from g
                 // and not from r.
                 return r.guardado ? g.guias.first().idDeudorDiverso : 0;
             }},
            // A supplier's credit note D-77 of 2 July 2026 of 116.00
            // (100.00 + 16.00 of IVA at 16 %) spread over the pending
            // invoices in pesos of the supplier of invoice 9101 (after the
            // payment above it owes 1,160.00 - 1,044.00 = 116.00), oldest
            // first, into the month's returns entry.
            {"GuardaNotaDevolucion", "TfrmAltaPolizaNotas",
             [this] {
                 qv::purchases::NotaDevolucion n;
                 n.ejercicio = 2026;
                 n.mes = 7;
                 n.numPoliza = 1;
                 n.serie = QStringLiteral("D");
                 n.numero = 77;
                 n.fecha = QDate(2026, 7, 2);
                 // The supplier is reached through invoice 9101 and not by a number of his own, so
                 // the note falls on the supplier who has 116.00 pending. His peso, dollar and
                 // fluctuation accounts and his RFC come from the same row.
                 Query q(business(), QStringLiteral("SELECT idproveedor, idcuentacontable, idcuentacontabledlls, "
                                                    "idcuentafluctuacion, idrfc FROM proveedores WHERE idproveedor = "
                                                    "(SELECT MIN(idproveedor) FROM facturas WHERE idempresa = 1 AND "
                                                    "tipofactura = 'Proveedor' AND numfactura = 9101)"));
                 q.open();
                 if (q.eof()) {
                     ADD_FAILURE() << "no supplier invoice 9101 of company 1";
                     return 0;
                 }
                 n.idProveedor = q.field(QStringLiteral("idproveedor")).asInteger();
                 n.idCuentaProveedor = q.field(QStringLiteral("idcuentacontable")).asInteger();
                 n.idCuentaDolares = q.field(QStringLiteral("idcuentacontabledlls")).asInteger();
                 n.idCuentaFluctuacion = q.field(QStringLiteral("idcuentafluctuacion")).asInteger();
                 n.idRFC = q.field(QStringLiteral("idrfc")).asInteger();
                 q.close();
                 n.idCuentaDevolucion = cuentaPorNumero("601.1");
                 n.porcIVA = Currency(16);
                 n.subtotal = pesos("100");
                 n.iva = pesos("16");
                 n.total = pesos("116");
                 n.facturas = qv::purchases::facturasPendientesProveedor(n.idProveedor);
                 // The dollar invoices are taken out before the note is spread, because its total
                 // is in pesos. Done afterwards, part of the 116.00 could already have been given
                 // to an invoice that is then dropped.
                 std::erase_if(n.facturas, [](const qv::purchases::FacturaDevolucion &f) { return !f.enPesos(); });
                 // Changes the list in place, sharing the total among the invoices in the order
                 // they came. The checks and the save that follow work on the amounts this leaves.
                 qv::purchases::reparteNotaDevolucion(n.total, n.facturas);
                 // The window lists the branch's invoices alone: the
                 // supplier's invoices of company 1's other branch are
                 // none of this entry's.
                 for (const auto &f : n.facturas)
                     EXPECT_EQ(
                         uno(QStringLiteral("SELECT idsucursal FROM facturas WHERE idfactura = %1").arg(f.idFactura)),
                         1)
                         << "invoice " << f.numero.toStdString();
                 if (rechazada(qv::purchases::revisaNotaDevolucion(n))) return 0;
                 const auto r = qv::purchases::guardaNotaDevolucion(n);
                 if (!r.ok()) ADD_FAILURE() << r.mensaje.toStdString();
                 return r.idPoliza;
             }},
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
            // Gives 0 when there is no such invoice, and the saves that depend on it then stop
            // with 0. A failure of the first save in the chain shows up as such and does not end
            // in a payment of some other document.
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
                 // A refusal converts to true, so the variable exists only in the branch that
                 // reports it. The check is made on the same object that saves, before anything is
                 // written.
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
                 // Called for the supplier and the accounts alone. The amounts below are this
                 // save's own, 500.00 + 80.00 = 580.00, with 500.00 x 16 % = 80.00.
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
                 f.idRFC = rfcProveedor();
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
                 // The vector holds a copy of f, and the save writes the new invoice's id into the
                 // vector's row. That is why the result is read from filas.first() and not from f.
                 QVector<FilaCompraExpress> filas{f};
                 GuardaCompraExpress g;
                 g.Ejercicio = 2026;
                 g.Mes = 6;
                 g.NumPoliza = 1;
                 g.IDTipoPoliza = func->IDTipoPolizaPorTipo(QStringLiteral("Prov"));
                 g.FechaPoliza = QDate(2026, 6, 30);
                 g.TipoProveedor = fa.tipoProveedor.trimmed();
                 g.TipoPersonaEmpresa = QStringLiteral("Moral");
                 if (rechazada(g.Revisa(filas))) return 0;
                 // The save gives the number of rows written, so with one row passed a value other
                 // than 1 is a failure.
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
                 // The note joins the month's returns entry if there is one, under the last number
                 // used. With none yet, the maximum with 1 makes it entry number 1.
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
                 f.idRFC = rfcProveedor();
                 f.idCuentaConcepto = fa.lineas.first().idCuentaGasto;
                 f.idCuentaProveedor = fa.idCtaProveedor;
                 f.subtotal = pesos("100");
                 f.iva = pesos("16");
                 // Total and applied amount are the same, so the whole note goes against invoice
                 // 9101 and leaves 1,160.00 - 116.00 = 1,044.00, the figure the next save pays.
                 f.total = f.aplicado = pesos("116");
                 f.tipoMoneda = QStringLiteral("Pesos");
                 f.idFactura = idFactura;
                 if (rechazada(qv::purchases::revisaFilaNotaXML(f))) return 0;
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
                 // Balance and payment are both 1,044.00, so the invoice is settled in full. The
                 // figure stands on the credit note of the save before; if that one is moved or
                 // its amount changed, this is no longer the invoice's balance.
                 f.saldo = f.pagado = pesos("1044");
                 f.ivaFactura = pesos("160");
                 f.subCtaIVA = QStringLiteral("16");
                 f.idProveedor = fa.idProveedor;
                 f.idCtaProveedor = fa.idCtaProveedor;
                 f.idRFC = rfcProveedor();
                 panel.filas << f;
                 qv::payments::Pago p = cheque("1044");
                 // The panel is checked here first, so that a refusal is reported with the
                 // payment's own errors and no cheque is attempted.
                 if (!panel.valida(p)) {
                     ADD_FAILURE() << p.Errores.toStdString();
                     return 0;
                 }
                 return pagaCheque(p, panel);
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
                 // A key other than the product's present one is chosen, so that the update really
                 // changes the row. With the same key the row's hash would stay as it was, the
                 // save would show no change, and the test's final check for changes would fail.
                 Query c(business(), QStringLiteral("SELECT MAX(claveprodserv) FROM \"cat claveprodserv\" WHERE "
                                                    "idcatalogoprodserv <> :i"));
                 c.bind(QStringLiteral("i"), q.value(1));
                 c.open();
                 // The update goes by description and not by id. Company 2's copies of the
                 // products have the same descriptions, so an update that did not keep to company
                 // 1 would show among the others' rows.
                 return func->ActualizarProductosClaves(descripcion, c.value(0).toString());
             }},
            // An advance of 500.00 to company 1's first supplier.
            {"GuardaPagoAnticipo", "TfrmAltaChequesCFDI",
             [this] {
                 PanelAnticipo panel;
                 panel.importe = pesos("500");
                 qv::payments::Pago p = cheque("500");
                 // Set after cheque() and before the save, since that helper leaves the supplier
                 // out. The panel's amount and the cheque's are both 500.
                 p.IDProveedor =
                     int(uno(QStringLiteral("SELECT MIN(idproveedor) FROM proveedores WHERE idempresa = 1")));
                 return pagaCheque(p, panel);
             }},
            // Petty cash: one stationery receipt of 116.00 (100.00 + 16.00).
            {"GuardaCajaChica", "TfrmAltaCajaChica",
             [this] {
                 qv::cajachica::CajaChica caja;
                 caja.Fecha = QDate(2026, 6, 10);
                 // Petty cash is numbered within the branch, starting at 1 when there is none. The
                 // liquidation and the debtors' petty cash count in the same series, so each takes
                 // the number after the one saved before it.
                 caja.NumCajaChica =
                     int(uno(QStringLiteral("SELECT COALESCE(MAX(numcajachica), 0) + 1 FROM \"caja chica\" "
                                            "WHERE idempresa = 1 AND idsucursal = 1")));
                 caja.Recibos << reciboPapeleria("P-77", "116");
                 // The refund is read from the receipt after its amounts were worked out, so it is
                 // 116.00 without the figure being repeated here.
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
                 // The advance is given as the picker would hand it over: its name, the amount to
                 // apply, its subaccount and the fixed name of the major account above it. The
                 // 400.00 is the whole advance sown for driver 1.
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
                 // The waybill comes ready from a shared helper, and an id of 0 or less for its
                 // customer means the demo firm lacks what it needs. GuardaEntregaGuias later
                 // looks for this waybill, so it has to be saved earlier in the run.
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
                 e.idCuentaBanco = bancoUno();
                 e.nomBanco = QStringLiteral("BANCO DEMOSTRACION");
                 e.cuentaBancaria = QStringLiteral("0123456789");
                 e.ejercicio = 2026;
                 e.mes = 6;
                 e.porcIVA = pesos("16");
                 // The statement's header is written on its own first, because the object that
                 // saves the lines needs the header's id. Nothing below runs without it.
                 e.idEstadoCuenta = func->AltaEstadoCuenta(e.idCuentaBanco, 2026, 6, {}, {});
                 if (fallida(e.idEstadoCuenta)) return 0;
                 const auto linea = [](const char *fijo, const char *cargo) {
                     qv::treasury::LineaEstadoCuenta l;
                     l.dia = 4;
                     l.tipoMovimientoFijo = l.tipoMovimiento = QString::fromLatin1(fijo);
                     l.idTipoMovimiento = func->IDTipoMovimientoPorFijo(l.tipoMovimientoFijo);
                     l.cargo = pesos(cargo);
                     l.referencia = QStringLiteral("REF");
                     return l;
                 };
                 // The commission and its IVA are two lines of the same day, as the bank lists
                 // them: 100.00 and 100.00 x 16 % = 16.00. Each takes its movement type from a
                 // fixed name.
                 std::vector<qv::treasury::LineaEstadoCuenta> l{linea("COM.", "100"), linea("IVA", "16")};
                 qv::treasury::GuardadoEstadoCuenta g(e);
                 if (rechazada(g.valida(l))) return 0;
                 // An empty text means the lines were saved. The call also fills the ids of the
                 // lines it is given, and the first one's is the result below.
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
                 // Looks for the subaccount that siembraCuentas() puts under the computer
                 // equipment class, with the name the class itself has.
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
                 // Works back from the invoice's total: 23,200.00 / 1.16 = 20,000.00, and 3,200.00
                 // of IVA. The asset type's depreciation limit goes in as well, so the type has to
                 // be known before this step.
                 c.importes = CalculoActivo::DesdeTotal(
                     pesos("23200"), c.tasa, TfuncActivos(*func).LimiteDepreciacionTipoActivo(c.idTipoActivo),
                     c.tipoFijo);
                 GuardadoActivo g;
                 // Both checks are made before the loop starts, since the list is built first. The
                 // loop then reports the first refusal and stops, so one message is shown even if
                 // both refuse.
                 for (const RechazoFactura &r : {g.Revisa(c), g.RevisaNueva(c)})
                     if (r) {
                         ADD_FAILURE() << r.mensaje.toStdString();
                         return 0;
                     }
                 if (!g.Guarda(c)) ADD_FAILURE() << g.Mensaje.toStdString();
                 // Gives the number of company 1's invoices 5501 and not an id. It is above 0 once
                 // the purchase has written the invoice, and GuardadoFinActivo later pays that
                 // same invoice.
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
                 // Each bank line has a date, a charge, a deposit and a text. A drawing fills the
                 // deposit and leaves the charge empty, the reverse of the automatic charge in the
                 // next save. No capital, interest, commission or IVA goes with it.
                 MesPresBan m = mesPrestamo(
                     "0", "0", "0", "0",
                     {{QDate(2026, 6, 12), {}, pesos("7000"), QStringLiteral("Disposicion Tarjeta Negocios")}});
                 GuardadoPresBan g;
                 if (rechazada(g.Valida(m))) return 0;
                 if (!g.Guarda(m)) ADD_FAILURE() << g.Mensaje.toStdString();
                 return g.IDPoliza;
             }},
            {"GuardadoPresBanCobro", "TfrmAltaPagosPresBan",
             [this] {
                 // The amounts typed make 9,000 + 2,000 + 100 + 336 = 11,436.00, and the bank's
                 // charge is 11,600.00. The 164.00 between them is the second commission mentioned
                 // above. The IVA is 16 % of interest and first commission: 2,100.00 x 0.16 =
                 // 336.00.
                 MesPresBan m = mesPrestamo(
                     "9000", "2000", "100", "336",
                     {{QDate(2026, 6, 28), pesos("11600"), {}, QStringLiteral("Cobro Automatico Prestamo")}});
                 GuardadoPresBan g;
                 if (rechazada(g.Valida(m))) return 0;
                 if (!g.Guarda(m)) ADD_FAILURE() << g.Mensaje.toStdString();
                 return g.IDPoliza;
             }},
            // The treasury's, taxes' and agencies' saves.  The conversion
            // lines of deposit 9 of June 2026 (5,004.63: 2,437.18 +
            // 1,567.45 + 1,000.00) as the bank grouped them: 3,104.95 on the
            // 4th and 1,899.68 on the 12th (3,104.95 + 1,899.68 = 5,004.63).
            {"GuardaFichasCambios", "TfrmAltaAsignaDepositos",
             [this] {
                 const int idDeposito = qv::vtagral::IDDepositoDe(bancoUno(), 2026, 6, 9);
                 if (idDeposito <= 0) return 0;
                 // Each line has its number, month, day and amount. The total passed is that of
                 // deposit 9's three vouchers as they were sown, so this save has to run before
                 // the ones below that change or delete those vouchers.
                 const QString e = qv::vtagral::GuardaFichasCambios(
                     idDeposito, 2026, pesos("5004.63"), {{1, 6, 4, pesos("3104.95")}, {2, 6, 12, pesos("1899.68")}});
                 if (rechazada(e)) return 0;
                 return int(uno(
                     QStringLiteral("SELECT COUNT(*) FROM \"fichas cambios\" WHERE iddeposito = %1").arg(idDeposito)));
             }},
            // The clean-up of voucher 3 of 1,000.00 the statement shows as
            // 1,000.13: 1,000.13 - 1,000.00 = 0.13 charged to the bank,
            // credited to "Diferencias"; the voucher's total 1,000.13.
            {"AplicaDepuracion", "TfrmAltaDepuraConcilia",
             [] {
                 qv::treasury::DepuracionConciliacion d;
                 if (rechazada(d.revisaCuenta())) return 0;
                 qv::treasury::LineaDepuracion l;
                 l.idFicha = qv::test::siembraTesoreriaFicha(3);
                 l.cantConta = pesos("1000.00");
                 l.cantEdoCta = pesos("1000.13");
                 l.referencia = QStringLiteral("3");
                 // The clean-up is tried only when the voucher was found, and a refusal by it ends
                 // the save with 0. The entry is dated 30 June, the day on which the next save
                 // looks for it.
                 if (l.idFicha <= 0 || rechazada(d.aplica(l, QDate(2026, 6, 30)))) return 0;
                 return l.idFicha;
             }},
            // The clean-up entry of 30 June 2026 deleted whole, each clean-up
            // the window lists for company 1 branch 1's bank accounts.
            {"EliminarDepuraConcilia", "TfrmAltaDepuraConcilia",
             [this] {
                 // The clean-up rows are matched to company 1 branch 1 through the bank account
                 // they belong to. Selecting by date alone would also bring in clean-ups of that
                 // day on other companies' accounts.
                 Query q(business(),
                         QStringLiteral("SELECT d.iddepuraconcilia FROM \"depuracion conciliacion\" d WHERE "
                                        "d.fecha >= :i AND d.fecha < :f AND EXISTS (SELECT 1 FROM \"bancos "
                                        "cuentas\" b WHERE b.idcuentacontable = d.idcuentabanco AND "
                                        "b.idempresa = 1 AND b.idsucursal = 1)"));
                 q.bind(QStringLiteral("i"), QDate(2026, 6, 30).startOfDay())
                     .bind(QStringLiteral("f"), QDate(2026, 7, 1).startOfDay());
                 // The ids are gathered and the query closed before the first deletion, so that
                 // rows are not removed from a table while it is still being read.
                 QList<int> ids;
                 for (q.open(); !q.eof(); q.next()) ids << q.value(0).toInt();
                 q.close();
                 if (ids.isEmpty()) return 0;
                 // The clean-ups of the day go together: one failure returns before the commit and
                 // none of the deletions is confirmed. The result is how many were deleted.
                 qv::db::Transaction t(business());
                 for (int id : ids)
                     if (fallida(func->EliminarDepuraConcilia(id))) return 0;
                 t.commit();
                 return int(ids.size());
             }},
            // Voucher 1 of 2,437.18 deleted with its entry.
            {"EliminarFicha", "TfrmModDepositos",
             [] {
                 const int ficha = qv::test::siembraTesoreriaFicha(1);
                 if (ficha <= 0) return 0;
                 const int r = func->EliminarFicha(ficha);
                 return fallida(r) ? 0 : r;
             }},
            // The line of 317.45 of voucher 2 deleted: 1,567.45 - 317.45 =
            // 1,250.00 left on it.
            {"EliminarFichaDetalle", "TfrmModFichaDeposito",
             [this] {
                 const int ficha = qv::test::siembraTesoreriaFicha(2);
                 // Amounts are stored as scaled integers, so 317.45 is compared in its raw form.
                 // The voucher's id is in the condition too, as another voucher might have a line
                 // of the same amount.
                 const int linea = int(uno(QStringLiteral("SELECT idfichadetalle FROM \"fichas deposito detalles\" "
                                                          "WHERE idficha = %1 AND cantidadpagada = %2")
                                               .arg(ficha)
                                               .arg(pesos("317.45").raw())));
                 if (ficha <= 0 || linea <= 0) return 0;
                 const int r = func->EliminarFichaDetalle(ficha, linea);
                 return fallida(r) ? 0 : r;
             }},
            // The social-security liquidation of May 2026 (an odd month,
            // IMSS alone): employer's IMSS 4,817.36, the workers' 1,203.49,
            // updating 12.07 and surcharges 38.55, credited together to
            // "Seguro Social Patron": 4,817.36 + 1,203.49 + 12.07 + 38.55 =
            // 6,071.47.
            {"GuardaLiquidacionSSInfo", "TfrmAltaLiquidacionesSSInfo",
             [] {
                 qv::taxes::LiquidacionSSInfo l;
                 l.ejercicio = 2026;
                 l.mes = 5;
                 l.nomMes = QStringLiteral("Mayo");
                 // Four rows of the liquidation are filled by their index and row 3 is left at its
                 // default. The amounts go in the order given above: employer's share, workers'
                 // share, updating and surcharges. The accounts are looked up before Guarda(),
                 // which posts to them.
                 l.fila[1] = pesos("4817.36");
                 l.fila[2] = pesos("1203.49");
                 l.fila[4] = pesos("12.07");
                 l.fila[5] = pesos("38.55");
                 l.cuentas = qv::taxes::CuentasLiquidacionSSInfo::Busca();
                 const int id = l.Guarda();
                 if (id <= 0) ADD_FAILURE() << l.error.toStdString();
                 return id;
             }},
            // The referenced taxes of May 2026 paid by transfer on 17 June
            // 2026 from company 1's first bank account: 1,387.42 of the
            // withholding on wages and 2,615.09 of IVA, 1,387.42 + 2,615.09
            // = 4,002.51 on its capture line.
            {"GuardaImpRef", "TfrmAltaPagosImpRef",
             [this] {
                 using qv::taxes::RejillaImpRef;
                 RejillaImpRef r(false);
                 // The grid's model is used without a window. It goes through the steps in order:
                 // the rows are built, the cells of a month are filled, the totals are worked out,
                 // and the month is read back as data to save.
                 ModeloRejilla m(RejillaImpRef::kColumnas);
                 r.construye(m, QString(), [](const QString &t) { return func->IDTipoImpuestoPorNombre(t); });
                 // The grid holds the bank as text, so the account's id is turned into the name it
                 // is listed under. Reading the month below turns that name back into an id, and
                 // this lookup is part of what the two firms are compared on.
                 const QString banco = texto(QStringLiteral("SELECT nomcuentabancocve FROM vista_bancos_cuentas WHERE "
                                                            "idcuentacontable = %1")
                                                 .arg(bancoUno()));
                 const QDate pago(2026, 6, 17);
                 const int numero =
                     qv::taxes::PagoSAT::NumeroPropuesto(bancoUno(), QStringLiteral("Transferencia"), pago);
                 const std::pair<int, QString> celdas[] = {
                     {RejillaImpRef::kBanco, banco},
                     {RejillaImpRef::kFechaPago, QStringLiteral("17/06/2026")},
                     {RejillaImpRef::kAplicarA, QStringLiteral("Transferencia")},
                     {RejillaImpRef::kNumero, QString::number(numero)},
                     {RejillaImpRef::kLineaCaptura, QStringLiteral("0426 0MAY 2026 1738 4002")},
                     {RejillaImpRef::kImporte, QStringLiteral("4002.51")},
                     {RejillaImpRef::kNumOperacion, QStringLiteral("OP-0617-2026")},
                     {23, QStringLiteral("1387.42")},
                     {48, QStringLiteral("2615.09")}};
                 // The column is the month of the taxes, May, while the payment date in the cells
                 // is 17 June. The same 5 is used to read the month back; another column there
                 // would give a month with no payment.
                 for (const auto &[fila, t] : celdas) m.ponCelda(5, fila, t);
                 // Comes after the last cell is filled and before the month is read, so that what
                 // is worked out from the cells is up to date when the month is taken from the
                 // grid.
                 r.recalcula(m);
                 qv::taxes::MesImpRef mes =
                     r.mes(m, 5, 2026, [](const QString &n) { return func->IDCuentaBancoPorNomCve(n); });
                 if (rechazada(qv::taxes::RevisaMes(mes).texto)) return 0;
                 qv::taxes::GuardaImpRef g;
                 // The kind of movement is looked up by its fixed name and set on the object
                 // before Guarda() is called, as it is not part of the month's data.
                 g.IDTipoMovimiento = func->IDTipoMovimientoPorFijo(QStringLiteral("PAGO IMPUESTOS"));
                 if (!g.Guarda(mes)) ADD_FAILURE() << g.Errores.toStdString();
                 return mes.idCheque;
             }},
            // A cheque of 5,002.00 to the creditor of the computer's invoice
            // 5501 (23,200.00): 4,312.07 of capital and 689.93 of IVA.
            {"GuardadoFinActivo", "TfrmAltaFinActivoFijo",
             [this] {
                 PagoFinActivo c;
                 c.idBancoCuenta = bancoUno();
                 c.bancoTexto = QStringLiteral("BANCO DEMO");
                 c.tipoCheque = QStringLiteral("Cheque");
                 c.fecha = QDate(2026, 6, 22);
                 c.ejercicio = 2026;
                 c.mes = 6;
                 // The proposal depends on the account, the kind of cheque and the date, so those
                 // three are filled first. Number and number shown are the same, as for a proposal
                 // the user leaves alone.
                 c.numCheque = c.numMostrado =
                     GuardadoFinActivo::NumeroPropuesto(c.idBancoCuenta, c.tipoCheque, c.fecha);
                 c.idFactura =
                     int(uno(QStringLiteral("SELECT MIN(idfactura) FROM facturas WHERE idempresa = 1 AND "
                                            "numfactura = 5501")));
                 c.idAcreedor = int(uno(QStringLiteral(
                     "SELECT MIN(d.idcuentacontable) FROM \"cuentas contables detalles\" d JOIN \"catalogo cuentas "
                     "contables\" c ON c.idcuentacontable = d.idcuentacontable WHERE c.idempresa = 1 AND "
                     "c.nomcuentacontable = 'ARRENDADORA DE ACTIVOS DEMO SA DE CV'")));
                 if (c.idFactura <= 0 || c.idAcreedor <= 0) return 0;
                 c.nomAcreedor = QStringLiteral("ARRENDADORA DE ACTIVOS DEMO SA DE CV");
                 c.numFactura = 5501;
                 // Asset value and capital financed both start from what is still owed on the
                 // invoice to this creditor, so this save depends on GuardadoActivo having written
                 // invoice 5501.
                 c.desglose.valorActivo = c.desglose.capitalFin =
                     GuardadoFinActivo::SaldoFactura(c.idFactura, c.idAcreedor);
                 // The cheque of 5,002.00 is split at 16 %: 5,002.00 / 1.16 = 4,312.07 of capital,
                 // and 5,002.00 - 4,312.07 = 689.93 of IVA. Taking the IVA as the rest keeps the
                 // two lines equal to the cheque.
                 c.lineas = {{c.fecha, ConceptosFinActivo::Capital, pesos("4312.07"), {}},
                             {c.fecha, ConceptosFinActivo::IVA, pesos("689.93"), {}}};
                 CalculoFinActivo::Aplica(CalculoFinActivo::SumaConceptos(c.lineas), c.desglose);
                 GuardadoFinActivo g;
                 if (rechazada(g.Valida(c))) return 0;
                 if (!g.Guarda(c)) ADD_FAILURE() << (g.Avisos.join(u' ') + g.Mensaje).toStdString();
                 return g.IDCheque;
             }},
            // A counter sale's voucher of 100.37 on the 19th on company 1's
            // first customer invoice, found by its number as the window
            // finds it, in deposit 9 of June 2026.
            {"GuardadoMostrador", "TfrmAltaDepositosVtaMostrador",
             [this] {
                 qv::depositos::EstadoDeposito e;
                 // The state of the deposit is filled in the order a window would do it: the fixed
                 // accounts, the kind of deposit, the bank account. A bank account that cannot be
                 // loaded ends the save before a voucher is built.
                 qv::depositos::cargaCuentasFijas(e);
                 qv::depositos::tipoDelCatalogo(e, QStringLiteral("Facturas"));
                 if (!qv::depositos::cargaCuentaBanco(e, bancoUno())) return 0;
                 e.Ejercicio = 2026;
                 e.Mes = 6;
                 e.FinMes = QDate(2026, 6, 30);
                 e.NumDeposito = e.NumPoliza = 9;
                 e.IDDeposito = qv::vtagral::IDDepositoDe(bancoUno(), 2026, 6, 9);
                 e.TipoCambio = qv::Rate(1);
                 e.CobroFacturas = {QStringLiteral("Transferencia"), 0, 0, QString()};
                 Query q(business(), QStringLiteral("SELECT serie, numfactura, eselectronica FROM facturas WHERE "
                                                    "idfactura = (SELECT MIN(idfactura) FROM facturas WHERE idempresa "
                                                    "= 1 AND idsucursal = 1 AND tipofactura = 'Cliente')"));
                 q.open();
                 if (q.eof()) return 0;
                 // The number is typed as a user would, the series followed at once by the folio,
                 // so the series is trimmed first. The data come from the original's row, and the
                 // search by that text has to lead back to the same invoice although the copies
                 // have it too.
                 const qv::vtagral::FacturaMostrador hallada = qv::vtagral::BuscaFactura(
                     q.value(0).toString().trimmed() + q.value(1).toString(), q.value(2).toInt() != 0, e.TipoCambio);
                 q.close();
                 const int idFactura = hallada.fila.idFactura;
                 if (idFactura <= 0) return 0;
                 std::vector<qv::vtagral::FichaMostrador> fichas{
                     {19, qv::vtagral::SiguienteFicha(e.IDDeposito), pesos("100.37"), 0}};
                 const qv::depositos::FilaFactura &fila = hallada.fila;
                 qv::vtagral::GuardadoMostrador g(e);
                 // The vouchers are saved only if the data pass the check, and a failure of either
                 // is reported from the same object. The save fills the id of the voucher in the
                 // vector, which is where the result is read.
                 if (!g.ValidaDatos(QStringLiteral("BANCO DEMO"), QStringLiteral("2026"), QStringLiteral("6"),
                                    QStringLiteral("9"), fila, fichas) ||
                     !g.GuardaFichas(fila, fichas))
                     ADD_FAILURE() << g.MensajeErrores.toStdString();
                 return fichas[0].idFicha;
             }},
            // Sales to the public of the month of company 1's oldest open
            // invoice, deposited on 24 June 2026 in deposit 9: a voucher of
            // 250.00 applied to the open invoices, oldest first (lowered to
            // their balance if it is less).
            {"GuardadoDirecto", "TfrmAltaDepositosVtaPubGral",
             [this] {
                 // The oldest open invoice decides the month, so the save has something to apply
                 // the voucher to whatever the demo firm's dates are. The first ten characters are
                 // the date part of the stored value; without an open invoice the text gives no
                 // valid date, and the check below reports it.
                 const QDate primera = QDate::fromString(
                     texto(QStringLiteral("SELECT MIN(fechafactura) FROM facturas WHERE idempresa = 1 AND "
                                          "idsucursal = 1 AND tipofactura = 'Cliente' AND saldoapagar > 0 AND "
                                          "estadofactura = 'Activo'"))
                         .left(10),
                     Qt::ISODate);
                 if (!primera.isValid()) {
                     ADD_FAILURE() << "no open invoice of company 1";
                     return 0;
                 }
                 qv::depositos::EstadoDeposito e;
                 qv::depositos::cargaCuentasFijas(e);
                 if (!qv::depositos::cargaCuentaBanco(e, bancoUno())) return 0;
                 e.FormaPago = QStringLiteral("Ficha");
                 e.TipoPoliza = QStringLiteral("RC");
                 e.Ejercicio = 2026;
                 e.Mes = 6;
                 e.NumDeposito = e.NumPoliza = 9;
                 e.TipoCambio = qv::Rate(1);
                 const int idDeposito = qv::vtagral::IDDepositoDe(bancoUno(), 2026, 6, 9);
                 std::vector<qv::vtagral::FichaDirecta> fichas{
                     {qv::vtagral::SiguienteFicha(idDeposito), QDate(2026, 6, 24), pesos("250.00"), 0}};
                 // The period is a year and two months, and both months are that of the oldest
                 // open invoice, so the sales of that single month are taken. The voucher itself
                 // is dated 24 June 2026.
                 qv::vtagral::GuardadoDirecto g(e, {primera.year(), primera.month(), primera.month()}, {});
                 if (!g.GuardaFichas(fichas)) ADD_FAILURE() << g.MensajeErrores.toStdString();
                 return fichas[0].idFicha;
             }},
            // Petty cash applied to a sundry debtor: a stationery receipt of
            // 348.00 (300.00 + 48.00 of IVA at 16 %) applied whole to
            // driver 1's advances subaccount.
            {"GuardaCajaDeudores", "TfrmAltaCajaDeudores",
             [this] {
                 qv::cajachica::CajaChica caja;
                 caja.ADeudores = true;
                 caja.Fecha = QDate(2026, 6, 23);
                 caja.NumCajaChica =
                     int(uno(QStringLiteral("SELECT COALESCE(MAX(numcajachica), 0) + 1 FROM \"caja chica\" "
                                            "WHERE idempresa = 1 AND idsucursal = 1")));
                 caja.Recibos << reciboPapeleria("P-81", "348");
                 caja.ImporteReembolso = caja.Recibos.first().total;
                 const int deudores =
                     int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas "
                                            "contables\" WHERE idempresa = 1 AND nomcuentacontable = "
                                            "'Anticipos Juan'")));
                 // The amount applied equals the receipt's 348.00, so nothing is left over, where
                 // the liquidation above leaves 760.00. 300.00 x 16 % = 48.00 makes up the
                 // receipt.
                 caja.Anticipos = {qv::cajachica::AnticipoCaja{QStringLiteral("Anticipos Juan"), pesos("348"), deudores,
                                                               QStringLiteral("DEUDORES VARIOS")}};
                 qv::cajachica::GuardaCajaChica g;
                 if (!g.Guarda(caja, qv::cajachica::CuentasCaja::Busca())) ADD_FAILURE() << g.Errores.toStdString();
                 return caja.IDCajaChica;
             }},
            // A travel agency's folio of June 2026 for customer 2: a ticket
            // of 1,873.40 without IVA from service supplier 2 on the 9th.
            {"GuardaCompraAgencia", "TfrmAltaComprasAgencias",
             [this] {
                 CompraAgencia c;
                 c.ejercicio = 2026;
                 c.mes = 6;
                 c.idCliente =
                     int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND "
                                            "numcliente = 2")));
                 c.numCompra = c.numPropuesto = GuardaCompraAgencia::FolioPropuesto();
                 LineaCompraAgencia l;
                 l.dia = QStringLiteral("9");
                 l.numProveedor = QStringLiteral("2");
                 // The number alone does not name one supplier, as supplier numbers start again in
                 // each company and for each kind. The id must belong to the same supplier as the
                 // number typed in the line.
                 l.idProveedor =
                     int(uno(QStringLiteral("SELECT idproveedor FROM proveedores WHERE idempresa = 1 AND "
                                            "tipoproveedor = 'Servicios' AND numproveedor = 2")));
                 l.concepto = QStringLiteral("Libros y uniformes");
                 // This account is looked up by the name shown and not by a fixed name, so the
                 // concept's text has to be written as it is in the chart.
                 l.idCuentaContable = func->IDSubCuentaPorNombre(
                     func->IDCuentaPorNomFijo(QStringLiteral("COSTOS DE VENTA")), l.concepto);
                 l.tieneIVA = QStringLiteral("No");
                 l.porcIVA = QStringLiteral("0");
                 l.subtotal = l.total = pesos("1873.40");
                 l.totalVacio = false;
                 // A line without IVA still gets an IVA subaccount, the one of rate 0, and the
                 // rate in the line says the same.
                 l.idSubcuentaIVA = func->IDSubCuentaPorNomFijo(
                     func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")), QStringLiteral("0"));
                 c.lineas << l;
                 if (rechazada(GuardaCompraAgencia::Revisa(c))) return 0;
                 GuardaCompraAgencia g;
                 if (!g.Guarda(c)) ADD_FAILURE() << g.Mensaje.toStdString();
                 return c.idCompra;
             }},
            // A payment by cheque of 1,000.00 of that ticket (1,873.40 -
            // 1,000.00 = 873.40 still owed), spread over the supplier's
            // invoices of the folio as the window spreads it.
            {"GuardaPagoAgencia", "TfrmAltaPagosAgencias",
             [this] {
                 const int idCompra = ultimaCompraAgencia();
                 const qint64 folio =
                     uno(QStringLiteral("SELECT numcompra FROM compras WHERE idcompra = %1").arg(idCompra));
                 PagoAgencia p;
                 p.idBancoCuenta = bancoUno();
                 p.tipoCheque = QStringLiteral("Cheque");
                 p.numCheque = p.numPropuesto = siguienteCheque();
                 p.fecha = QDate(2026, 6, 26);
                 p.importe = pesos("1000.00");
                 p.importeVacio = false;
                 p.nomProveedor =
                     texto(QStringLiteral("SELECT nomproveedor FROM proveedores WHERE idempresa = 1 AND "
                                          "tipoproveedor = 'Servicios' AND numproveedor = 2"));
                 // The supplier's invoices are narrowed to the folio just bought, so the payment
                 // falls on that ticket and not on older debts of the same supplier.
                 p.lineas = GuardaPagoAgencia::FacturasDe(
                     int(uno(QStringLiteral("SELECT idproveedor FROM proveedores WHERE idempresa = 1 AND "
                                            "tipoproveedor = 'Servicios' AND numproveedor = 2"))),
                     folio);
                 if (idCompra <= 0 || p.lineas.isEmpty()) return 0;
                 QVector<Currency> saldos;
                 for (const LineaPagoAgencia &l : p.lineas) saldos << l.saldo;
                 // The shares come back in the order of the balances given, which is the order of
                 // the lines, so the loop below can pair them by position. With the one ticket,
                 // 1,000.00 against 1,873.40 goes to it whole and leaves 873.40.
                 const QVector<Currency> dados = GuardaPagoAgencia::Reparte(p.importe, saldos);
                 for (qsizetype i = 0; i < p.lineas.size(); ++i) p.lineas[i].importe = dados[i];
                 if (rechazada(GuardaPagoAgencia::Revisa(p).mensaje)) return 0;
                 GuardaPagoAgencia g;
                 if (!g.Guarda(p, false)) ADD_FAILURE() << g.Mensaje.toStdString();
                 return g.IDCheque;
             }},
            // The folio typed against company 1's first receipt, found by
            // its number as the window finds it.
            {"AltaComprasDet", "TfrmAltaRelCompraRecFac",
             [this] {
                 const int idCompra = ultimaCompraAgencia();
                 const int folio =
                     int(uno(QStringLiteral("SELECT numcompra FROM compras WHERE idcompra = %1").arg(idCompra)));
                 TfuncAgencia agencia;
                 // The folio is searched for by its number, although its id is already known, to
                 // hold that the search stays within company 1. The check below compares the id
                 // found with the one expected.
                 const int encontrada = folio > 0 ? agencia.IDCompraPorNum(folio) : 0;
                 EXPECT_EQ(encontrada, idCompra) << "the folio of company 1";
                 const int recibo = int(
                     uno(QStringLiteral("SELECT MIN(idrecibo) FROM recibos WHERE idempresa = 1 AND idsucursal = 1")));
                 if (encontrada <= 0 || recibo <= 0) return 0;
                 const int r = agencia.AltaComprasDet(encontrada, recibo, QStringLiteral("Recibo"));
                 return fallida(r) ? 0 : r;
             }},
            // That link undone again.
            {"EliminarCompraDet", "TfrmDesligarFoliosRecFacAgcia",
             [this] {
                 const int idCompra = ultimaCompraAgencia();
                 // Looks for the receipt link on the folio that the save before made, so it has to
                 // follow it. Without a link the save gives 0 and nothing is deleted.
                 const int detalle = int(uno(QStringLiteral("SELECT MIN(idcompradetalle) FROM \"compras detalles\" "
                                                            "WHERE idcompra = %1 AND tipodocumento = 'Recibo'")
                                                 .arg(idCompra)));
                 if (idCompra <= 0 || detalle <= 0) return 0;
                 const int r = TfuncAgencia().EliminarCompraDet(idCompra, detalle);
                 return fallida(r) ? 0 : r;
             }},
        };
    }

    // What each save wrote, deleted and changed of company 1 branch 1's rows,
    // and of the others' (their snapshot before and after).
    struct Huella {
        // A default Huella has a result of 0 and empty lists. That is what a lookup by a name no
        // save has gives, so a misspelt name in the test's lists fails the check for having
        // written.
        int resultado = 0;
        QStringList propias, ajenas;
    };
    QMap<QString, Huella> corre() {
        QMap<QString, Huella> out;
        // The list is built once and run in its order on one database, so each save finds what the
        // earlier ones left. Snapshots are taken around each save, which ties a change to the save
        // that made it and not to the run as a whole.
        const QList<Guardado> lista = guardados();
        // One save's snapshots after it are the next one's before it.
        auto antes = FirmaDosEmpresas::propias(business());
        // The others' rows are followed as well when the firm is alone. The test looks at that
        // result for the second run, where there are copies that a save could reach.
        QStringList ajenasAntes = FirmaDosEmpresas::ajenas(business());
        for (const Guardado &g : lista) {
            Huella h;
            h.resultado = g.guarda();
            auto despues = FirmaDosEmpresas::propias(business());
            QStringList ajenasDespues = FirmaDosEmpresas::ajenas(business());
            h.propias = FirmaDosEmpresas::cambios(antes, despues);
            // Each line stands for a table with its count and hash, so a table whose rows changed
            // gives a line that was not there before. That line, as it is after the save, is what
            // gets reported.
            for (const QString &t : ajenasDespues)
                if (!ajenasAntes.contains(t)) h.ajenas << t;
            out.insert(QString::fromLatin1(g.nombre), h);
            antes = std::move(despues);
            ajenasAntes = std::move(ajenasDespues);
        }
        return out;
    }
};

}  // namespace

// Runs the same saves on two firms built alike, the second with the copies beside it, and compares
// them save by save. Two things must hold for each: the same number of rows written, deleted and
// changed per table, and no change in the rows of others. The final lists add a third for the
// saves they name, that something was in fact written.
TEST_F(Guardados, EverySaveTouchesTheSameRowsWithOrWithoutTheOthersData) {
    const QMap<QString, Huella> solas = corre();
    // A second demo firm, the others' copies beside company 1 branch 1.
    TearDown();
    // The fixture is taken down and set up by hand in the middle of the test, because the first
    // run has left its documents, closed June and moved the clock. The second run needs a firm in
    // the state the first one started from. The framework's own TearDown() at the end then takes
    // care of this second firm.
    SetUp();
    // The copies are made after the seeds, so they include the sown rows, and before the saves, so
    // that those run with the others' data in place. A table that could not be copied whole stops
    // the test, since a comparison beside incomplete copies would prove little.
    const QStringList fallas = FirmaDosEmpresas::replica(business());
    ASSERT_TRUE(fallas.isEmpty()) << fallas.join(u'\n').toStdString();
    const QMap<QString, Huella> juntas = corre();
    for (auto it = solas.cbegin(); it != solas.cend(); ++it) {
        const Huella &j = juntas.value(it.key());
        // The results are compared by whether they are above 0 and not by value: with the copies
        // in the tables new rows get other ids, so the same save gives a different number in each
        // firm.
        EXPECT_EQ(j.resultado > 0, it->resultado > 0) << it.key().toStdString() << ": " << j.resultado;
        // The lists hold counts per table and not ids or values, which is what makes them
        // comparable between two databases. A save that writes the same number of rows with other
        // amounts passes here; the checks inside the saves are what hold the figures.
        EXPECT_EQ(j.propias, it->propias) << it.key().toStdString() << ": sola " << it->propias.join(u',').toStdString()
                                          << " / junto a las otras " << j.propias.join(u',').toStdString();
        // Expectations and not assertions are used in this loop, so a save that reaches another
        // company's rows does not hide the ones after it. Since the saves build on each other, the
        // first one reported is the one to look at.
        EXPECT_TRUE(j.ajenas.isEmpty()) << it.key().toStdString() << ": " << j.ajenas.join(u' ').toStdString();
    }
    // The saves of the masters and catalogues wrote them.
    for (const char *n : {"AltaVendedorNumerado", "AltaProveedorNumerado", "AltaProductoConPrecio",
                          "AltaTipoRecEntrega", "AltaTarifaRecEntrega", "AltaTarifaClaseCiudad", "AltaRedaccion",
                          "AltaRedaccionAsociada", "AltaProdCtasPrecios", "GuardaPoliza3Porc", "GuardaPolizaDiario",
                          "AltaSucursalNumerada", "InicializaBancoAlta", "InicializaBancoCambio", "EliminarCheque",
                          "GuardaFiltroCuentas", "AplicaFiltroCatalogo", "AltaRelCuentasSAT", "GenerarConciliacion"}) {
        // A save that wrote nothing in either firm would pass the comparison above, as two empty
        // lists are equal. These lists close that gap: the save must have given a result above 0
        // and changed some row. A new save should be added to one of them under its exact name.
        // The month's and year's closings are in none, and are held to the comparison alone.
        EXPECT_GT(solas.value(QString::fromLatin1(n)).resultado, 0) << n << ": " << func->MensajeError.toStdString();
        EXPECT_FALSE(solas.value(QString::fromLatin1(n)).propias.isEmpty()) << n;
    }
    // The saves that write documents wrote them.
    for (const char *n :
         {"AltaCheques", "AltaDepositos", "AltaNotaAplicada", "GuardaFacturaProveedor", "GuardaPagoFacturas",
          "GuardaPagoAnticipo", "GuardaCajaChica", "GuardadoPresBanDisposicion", "GuardadoPresBanCobro", "GuardaGuia",
          "GuardaLiquidacionChofer", "GuardaNotasProveedorXML", "ActualizarProductosClaves", "GuardadoEstadoCuenta",
          "GuardadoActivo", "GuardaCompraExpress", "EjecutaUpdateFiltro"}) {
        // The result asked for is that of the firm alone; the comparison above already holds the
        // second run to the same outcome. The message printed is read after both runs have ended,
        // so the cause of a failure is better looked for in what the save itself reported.
        EXPECT_GT(solas.value(QString::fromLatin1(n)).resultado, 0) << n << ": " << func->MensajeError.toStdString();
        EXPECT_FALSE(solas.value(QString::fromLatin1(n)).propias.isEmpty()) << n;
    }
    // The masters and the other windows' saves wrote too.
    for (const char *n :
         {"AltaCiudades",           "AltaPermisionarios",   "AltaFraccionClase",   "AltaChofer",
          "AltaCamiones",           "AltaCamionesTrans",    "AltaBancos",          "AltaBancosNF",
          "AltaClientes",           "AltaEmpresaCorreo",    "AltaEmpresaLigada",   "AltaEmpresasConSecun",
          "AltaEmpresasSucNominas", "AltaEmpresasConnADO",  "AltaSubCtasCatalogo", "RegistroDeudor",
          "ActualizaUUIDFactura",   "AltaFiguraTransporte", "AltaCamionRemCP",     "GuardaNotaCargo",
          "DepuracionSaldos",       "AltaBancosCobros",     "GuardaCotizacion",    "GuardaEntregaGuias"}) {
        // Many of these depend on rows of earlier saves, such as the waybill for
        // GuardaEntregaGuias or invoice A9101 for ActualizaUUIDFactura, so a failure here may
        // start in one of the lists above.
        EXPECT_GT(solas.value(QString::fromLatin1(n)).resultado, 0) << n << ": " << func->MensajeError.toStdString();
        EXPECT_FALSE(solas.value(QString::fromLatin1(n)).propias.isEmpty()) << n;
    }
    // The treasury's, taxes' and agencies' saves wrote too.
    for (const char *n : {"GuardaFichasCambios", "AplicaDepuracion", "EliminarDepuraConcilia", "EliminarFicha",
                          "EliminarFichaDetalle", "GuardaLiquidacionSSInfo", "GuardaImpRef", "GuardadoFinActivo",
                          "GuardadoMostrador", "GuardadoDirecto", "GuardaCajaDeudores", "GuardaCompraAgencia",
                          "GuardaPagoAgencia", "AltaComprasDet", "EliminarCompraDet", "GuardaNotaDevolucion"}) {
        // The deletions in this list count as writing too: a row removed is part of the changes,
        // so the second check holds for EliminarFicha or EliminarCompraDet as it does for a new
        // document.
        EXPECT_GT(solas.value(QString::fromLatin1(n)).resultado, 0) << n << ": " << func->MensajeError.toStdString();
        EXPECT_FALSE(solas.value(QString::fromLatin1(n)).propias.isEmpty()) << n;
    }
    // The saves run by their windows wrote.
    for (const char *n : {"GuardaComplementoPagoPesos", "GuardaComplementoPagoDolares", "PagoLineaCaptura"}) {
        // These three also check their amounts where they run, so this adds that rows of company 1
        // branch 1 changed at all.
        EXPECT_GT(solas.value(QString::fromLatin1(n)).resultado, 0) << n;
        EXPECT_FALSE(solas.value(QString::fromLatin1(n)).propias.isEmpty()) << n;
    }
    // The sales and receivables windows' saves wrote, cancelled or deleted.
    for (const char *n :
         {"GuardaFacturacionDolares", "GuardaFacturaElectronicaDolares", "GuardaPrefactura", "GuardaRecibo",
          "GuardaReciboConConceptos", "GuardaLiquidacionCamion", "GuardaVentaExpressDolares", "GuardaVentaExpressCFDI",
          "GuardaCombustible", "AltaEmpresasFolios", "GuardaUnidadesMedidaEmpresa",
          "GuardaNotaCreditoElectronica", "GuardaCartaPorteNoFiscal", "AltaCancelaSATUUID", "CancelarFacturaMasivo",
          "EliminarFacturaCFDI"}) {
        EXPECT_GT(solas.value(QString::fromLatin1(n)).resultado, 0) << n << ": " << func->MensajeError.toStdString();
        EXPECT_FALSE(solas.value(QString::fromLatin1(n)).propias.isEmpty()) << n;
    }
}
