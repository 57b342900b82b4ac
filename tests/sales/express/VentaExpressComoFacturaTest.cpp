// The express sales register saves each row as any sales invoice is saved:
// the same row saved through the register and through the sales invoices'
// save called by hand (guardaFactura with the header and line worked out
// here from the row) writes the same header, line, entry and register rows,
// every column but the ids, numbers and times of each save.  The cases: a
// rent with both withholdings, a row in dollars at a four-decimal rate, an
// exempt sale without RFC, an amount above a million (ten units at a
// three-decimal price), a cancelled number, and a fuel station's invoice of
// two fuels at three-decimal litres; the entries against hand figures.
#include "data/Tfunc.h"
#include "documents/GuardadoFactura.h"
#include "documents/TotalesFactura.h"
#include "sales/express/CombustibleExpress.h"
#include "sales/express/GuardadoVentaExpress.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "tests/sales/express/ArranqueExpress.h"
#include "tests/sales/express/CombustiblesPrueba.h"
#include "tests/support/FilasDocumento.h"

#include <vector>

using namespace qv;
using qv::test::TablaDocumento;

namespace {

// Figures are written as text and parsed by Currency, so a four-decimal rate such as 17.2345 or a
// three-decimal price such as 123456.789 is never a binary double on the way.
Currency cifraExpress(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

// Whole rows, each save's own ids, numbers, wording with the number and
// times left out.
const std::vector<TablaDocumento> kFactura{
    {"facturas",
     "SELECT * FROM facturas WHERE idfactura = :v",
     qv::test::conDeSuGuardado({QStringLiteral("idfactura"), QStringLiteral("numfactura"),
                                QStringLiteral("numfaccomp"), QStringLiteral("folio"),
                                QStringLiteral("idfacturaregistro"), QStringLiteral("fechaalta")})},
    {"facturas detalles",
     "SELECT * FROM \"facturas detalles\" WHERE idfactura = :v ORDER BY idfacturadetalle",
     qv::test::conDeSuGuardado({QStringLiteral("idfacturadetalle"), QStringLiteral("idfactura")})},
    {"facturas registro",
     "SELECT tiporegistro, COUNT(*) AS n FROM \"facturas registro\" WHERE idfactura = :v GROUP BY tiporegistro",
     {}},
    {"facturas compras", "SELECT COUNT(*) AS n FROM \"facturas compras\" WHERE idfactura = :v", {}},
};
// The ids are left out of the comparison, so rows are put in order by side, account and amount;
// two entries with the same movements then line up whatever order they were inserted in. The
// second query makes up for leaving out nummovimiento: it compares how many distinct numbers each
// entry uses, and its cuadre is cargos minus abonos, 0 for the rent (2,433.57 − 2,433.57).
const std::vector<TablaDocumento> kAsiento{
    {"contabilidad",
     "SELECT * FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :v "
     "ORDER BY tipomovimiento, idcuentacontable, importe",
     qv::test::conDeSuGuardado({QStringLiteral("idcontabilidad"), QStringLiteral("nummovimiento"),
                                QStringLiteral("iddocumento"), QStringLiteral("numpoliza"),
                                QStringLiteral("descripcion"), QStringLiteral("idpoliza")})},
    {"un número de movimiento",
     "SELECT COUNT(DISTINCT nummovimiento) AS n, SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe "
     "END) AS cuadre FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :v",
     {}},
};

// Holds one month, m, that feeds both saves: GuardadoVentaExpress is built from it and aMano
// copies its series, approval, accounts and user into the header. For a dollar row aMano must run
// after the register's save, since it reads customer accounts that save opens.
class VentaExpressComoFactura : public test::VentanaVentasTest {
public:
    void SetUp() override {
        VentanaVentasTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns only from that function, so it
        // has to be asked for here; otherwise the lines below would run on a fixture that was
        // never prepared.
        if (IsSkipped()) return;
        preparaEmpresaDemo();
        if (HasFatalFailure()) return;
        test::clientesDelRegistro(firm());
        // The month is fixed at June 2026, and aMano writes the same year and month into its date.
        // Changing one without the other would leave the two headers with different dates.
        m.idEmpresa = 1;
        m.idSucursal = dbm->IDSucursal;
        m.ejercicio = 2026;
        m.mes = 6;
        m.serie = QStringLiteral("EX");
        m.ejAprobacion = 2026;
        m.numAprobacion = 4471;
        m.idMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
        m.idMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
        // Both withholding subaccounts hang from this one parent, so its id is needed first. They
        // become idCtaRetIVA and idCtaRetISR in the header made by hand.
        const int anticipos = func->IDCuentaPorNomFijo(QStringLiteral("ANTICIPOS DE IMPUESTOS"));
        m.idCtaAnticiposIVA = func->IDSubCuentaPorNomFijo(anticipos, QStringLiteral("Anticipos IVA"));
        m.idCtaAnticiposISR = func->IDSubCuentaPorNomFijo(anticipos, QStringLiteral("Anticipos ISR"));
        m.usuario = QStringLiteral("capturista");
        // The accounts are checked here so that a missing one stops the test at its cause, not
        // later as a difference between entries.
        ASSERT_GT(m.idCtaAnticiposIVA, 0);
        ASSERT_GT(m.idCtaAnticiposISR, 0);
        idIVA16 = func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR")),
                                              QStringLiteral("16"));
        ASSERT_GT(idIVA16, 0);
    }

    // Looks the customer up by its number within company 1. The number is not the id: cliente(0)
    // is a real customer, the one used for the cancelled row, and the test requires its id to be
    // above zero.
    int cliente(int numero) {
        return int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = :v"), numero));
    }
    // Finds an income account by its fixed name, keeping to accounts with esctamayor = 0 so that a
    // ledger account of the same name is not taken. The name is read as UTF-8, so accented names
    // can be passed.
    int ingreso(const char *nombre) {
        return int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 "
                                      "AND nomcuentafijo = :v AND esctamayor = 0"),
                       QString::fromUtf8(nombre)));
    }

    // The same row as the sales invoices' save is handed it, worked out
    // here: the register's header (services on credit, type 1, issued
    // elsewhere under its number, its approval and the capturer), the
    // customer's accounts (in dollars its dollar and fluctuation accounts,
    // which the register's save opened) and one line on the row's income.
    documents::FacturacionGuardada aMano(const sales::FilaVentaExpress &f, qint64 numero) {
        // This one flag picks the customer's account, the fluctuation account, the currency and
        // the rate together, so a header cannot mix peso and dollar values.
        const bool dolares = f.enDolares();
        documents::CabeceraFacturacion k;
        k.serie = m.serie;
        k.numero = numero;
        k.idCliente = f.idCliente;
        // The column is put in with arg because a bound parameter can stand for a value but not
        // for a column name. Just two literals can reach it; the customer's id is still bound.
        k.idCtaCliente = int(uno(QStringLiteral("SELECT %1 FROM clientes WHERE idcliente = :v")
                                     .arg(dolares ? QStringLiteral("idcuentacontabledlls")
                                                  : QStringLiteral("idcuentacontable")),
                                 f.idCliente));
        // In dollars the save finds the customer's dollar account itself:
        // the same one the register charges.
        k.idCtaClientesDolares = dolares ? func->IDCuentaPorNomFijo(QStringLiteral("CLIENTES DOLARES")) : 0;
        // Read from the table at the time of the call, not kept from SetUp, because the account is
        // opened by the register's save of the same row. Peso rows pass 0.
        k.idCtaFluctuacion =
            dolares ? int(uno(QStringLiteral("SELECT idcuentafluctuacion FROM clientes WHERE idcliente = :v"),
                              f.idCliente))
                    : 0;
        // Both withholding accounts are passed for every row, including those that withhold
        // nothing; there the line's retIVA and retISR are zero.
        k.idCtaRetIVA = m.idCtaAnticiposIVA;
        k.idCtaRetISR = m.idCtaAnticiposISR;
        k.idMoneda = dolares ? m.idMonedaDolares : m.idMoneda;
        // The payment currency stays in pesos even when the invoice is in dollars; idMoneda alone
        // follows the row.
        k.idMonedaPago = m.idMoneda;
        k.idRFC = f.idRFC;
        k.idTipoFactura = 1;
        k.tipoPago = QStringLiteral("CRÉDITO");
        k.tipoMoneda = dolares ? QStringLiteral("Dólares") : QStringLiteral("Pesos");
        k.tipoCambio = dolares ? f.tipoCambio : Currency();
        k.totalLetra = documents::TotalesFactura::TotalEnLetra(f.total, k.tipoMoneda, func->SimboloMoneda(k.tipoMoneda));
        k.fecha = QDateTime(QDate(2026, 6, f.dia), QTime(0, 0));
        k.cancelada = f.cancelada;
        k.importada = true;
        k.electronica = false;
        k.ejAprobacion = m.ejAprobacion;
        k.numAprobacion = m.numAprobacion;
        k.datosCliente = false;
        // The exempt and the cancelled rows carry idRFC 0, so the header is sent with the RFC
        // marked as optional.
        k.rfcOpcional = true;
        k.sinDatosCompra = true;
        k.usuario = m.usuario;
        documents::LineaFacturacion l;
        l.redaccion = f.nomIngreso;
        // From a million up the line is ten units, below it a single one. For 1,234,567.89 that
        // gives 10 × 123,456.789, which is exact only because the price keeps a third decimal.
        l.cantidad = f.subtotal >= Currency(1000000) ? Currency(10) : Currency(1);
        // The large price is a literal that belongs to the 1,234,567.89 case. Another case of a
        // million or more needs its own price here, or quantity times price will not give its
        // subtotal. Smaller rows use their subtotal as the price of one unit.
        l.precio = Currency::fromString(f.subtotal >= Currency(1000000) ? QStringLiteral("123456.789")
                                                                          : f.subtotal.toString(2));
        l.importe = l.subtotal = f.subtotal;
        l.iva = f.iva;
        l.retIVA = f.retIVA;
        l.retISR = f.retISR;
        l.total = f.total;
        l.porcIVA = f.porcIVA;
        l.retenciones.tiene = f.tieneRetencion;
        // The row holds this percentage as a Rate, with the seven decimals of 10.6666667, while
        // the line takes a Currency, so it has to be converted; the ISR percentage is a Currency
        // already.
        l.retenciones.porcIVA = f.porcRetIVA.toCurrency();
        l.retenciones.porcISR = f.porcRetISR;
        l.exenta = f.exenta;
        l.idCuentaPartida = f.idCuentaIngreso;
        l.idCuentaIVA = f.idCtaIVA;
        // One line is handed over whatever the row is; for the cancelled row its amounts are all
        // zero.
        return documents::guardaFactura(k, {l});
    }

    // Adds up the invoice's movements in the entry, 0 when none match. The text in donde is
    // appended to the SQL as it stands, so it must begin with a space and AND. The sum comes back
    // in Currency's raw units, hence fromRaw.
    Currency suma(int idFactura, const QString &donde) {
        return Currency::fromRaw(uno(QStringLiteral("SELECT COALESCE(SUM(importe), 0) FROM contabilidad WHERE "
                                                    "documento = 'Fac' AND iddocumento = :v") +
                                         donde,
                                     idFactura));
    }

    sales::MesVentaExpress m;
    int idIVA16 = 0;
};

// Each case goes through the register first and through aMano second, and the stored rows are
// compared. Agreement alone would not show that the amounts are right, so the register's invoice
// is also checked against figures worked out by hand.
TEST_F(VentaExpressComoFactura, EachRowWritesTheRowsOfTheSalesInvoicesSave) {
    const int c2 = cliente(2), c3 = cliente(3), enDolares = cliente(50), cancelada = cliente(0);
    ASSERT_GT(c2, 0);
    ASSERT_GT(enDolares, 0);
    ASSERT_GT(cancelada, 0);
    const int idRFC2 = int(uno(QStringLiteral("SELECT idrfc FROM clientes WHERE idcliente = :v"), c2));
    const int renta = ingreso("Arrendamiento de local"), fletes = ingreso("Fletes y acarreos"),
              colegiaturas = ingreso("Colegiaturas");
    ASSERT_GT(renta, 0);
    ASSERT_GT(fletes, 0);
    ASSERT_GT(colegiaturas, 0);
    // Each row by hand.  Rent of a legal entity's premises from an
    // individual: 2,097.90 of rent, 16 % IVA 335.664 → 335.67, two thirds
    // of it withheld 223.776 → 223.78, 10 % ISR 209.79; 2,097.90 + 335.67 −
    // 223.78 − 209.79 = 2,000.00 charged; cargos 2,000.00 + 223.78 + 209.79
    // = 2,433.57 = abonos 2,097.90 + 335.67.  In dollars at 17.2345:
    // 1,234.56 of freight and 16 % IVA 197.5296 → 197.53, 1,432.09 charged
    // in dollars; in pesos 1,234.56 × 17.2345 = 21,277.02432 → 21,277.02 and
    // 197.53 × 17.2345 = 3,404.330785 → 3,404.33, 24,681.35 credited; the
    // customer's dollar account is charged the 1,432.09 and its fluctuation
    // account 24,681.35 − 1,432.09 = 23,249.26, so the cargos add up to
    // 24,681.35 as well.  Exempt tuition without RFC: 3,817.45 charged and
    // credited.  Above a million: ten units at 1,234,567.89 / 10 =
    // 123,456.789, 16 % IVA 197,530.8624 → 197,530.86, 1,432,098.75.
    struct Caso {
        // Amounts are kept as text and parsed when the row is filled. A null tipoCambio means a
        // row in pesos, and cargos serves for both sides of the entry, as they must balance.
        const char *nombre;
        qint64 numero;
        int dia, cliente, rfc, ingreso;
        const char *nomIngreso;
        bool conIVA, retenciones, exenta;
        const char *subtotal, *iva, *retIVA, *retISR, *total, *tipoCambio;
        // The entry in pesos: what is charged and credited, the fluctuation
        // the header stores, its movements.
        const char *cargos, *fluctuacion;
        // Zero also marks the case as cancelled. The rent has 5: the customer and two withholdings
        // as cargos, income and IVA as abonos. The dollar row has 4, its customer being charged on
        // two accounts; the exempt one has 2, having no IVA.
        int movimientos;
    } casos[] = {
        {"renta con retenciones", 701, 3, c2, idRFC2, renta, "Arrendamiento de local", true, true, false, "2097.90",
         "335.67", "223.78", "209.79", "2000.00", nullptr, "2433.57", "0", 5},
        {"en dólares", 702, 15, enDolares, idRFC2, fletes, "Fletes y acarreos", true, false, false, "1234.56", "197.53",
         "0", "0", "1432.09", "17.2345", "24681.35", "23249.26", 4},
        {"exenta sin RFC", 703, 20, c3, 0, colegiaturas, "Colegiaturas", false, false, true, "3817.45", "0", "0", "0",
         "3817.45", nullptr, "3817.45", "0", 2},
        {"diez unidades", 704, 28, c2, idRFC2, fletes, "Fletes y acarreos", true, false, false, "1234567.89",
         "197530.86", "0", "0", "1432098.75", nullptr, "1432098.75", "0", 3},
        {"cancelada", 705, 29, cancelada, 0, 0, "", false, false, false, "0", "0", "0", "0", "0", nullptr, "0", "0", 0},
    };
    // An ASSERT that fails in this loop leaves the whole test, so the later cases and the checks
    // after the loop do not run; a failed EXPECT lets them go on.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        sales::FilaVentaExpress fila;
        fila.numFactura = k.numero;
        fila.dia = k.dia;
        fila.idCliente = k.cliente;
        fila.idRFC = k.rfc;
        fila.cancelada = k.movimientos == 0;
        if (fila.cancelada) fila.nomCliente = QStringLiteral("CANCELADA");
        fila.idCuentaIngreso = k.ingreso;
        fila.nomIngreso = QString::fromUtf8(k.nomIngreso);
        fila.idCtaIVA = k.conIVA ? idIVA16 : 0;
        fila.tieneIVA = k.conIVA ? QStringLiteral("Sí") : QStringLiteral("No");
        fila.porcIVA = k.conIVA ? Currency(16) : Currency();
        fila.tieneRetencion = k.retenciones;
        // Two thirds of the 16 % IVA, as a percentage of the subtotal: 2,097.90 × 10.6666667 % =
        // 223.776, which rounds to the 223.78 of the case.
        fila.porcRetIVA = k.retenciones ? Rate::fromString(QStringLiteral("10.6666667")) : Rate();
        fila.porcRetISR = k.retenciones ? Currency(10) : Currency();
        fila.exenta = k.exenta;
        fila.subtotal = cifraExpress(k.subtotal);
        fila.iva = cifraExpress(k.iva);
        fila.retIVA = cifraExpress(k.retIVA);
        fila.retISR = cifraExpress(k.retISR);
        fila.total = cifraExpress(k.total);
        if (k.tipoCambio) {
            fila.tipoMoneda = QStringLiteral("Dólares");
            fila.tipoCambio = cifraExpress(k.tipoCambio);
        }
        sales::GuardadoVentaExpress g(m);
        // Guarda works on a copy because it writes into the row it is given, the new idFactura at
        // least. aMano then starts from the untouched fila and cannot inherit anything the
        // register filled in.
        sales::FilaVentaExpress f = fila;
        f.numFacturaTexto = QString::number(f.numFactura);
        ASSERT_TRUE(g.Guarda(f)) << g.Mensaje.toStdString();
        ASSERT_GT(f.idFactura, 0);
        // Adding 100 keeps the second set of numbers, 801 to 805, apart from the register's 701 to
        // 705 in the same series. The number is among the columns left out, so it does not count
        // as a difference.
        const documents::FacturacionGuardada r = aMano(fila, fila.numFactura + 100);
        ASSERT_GT(r.idFactura, 0) << r.mensaje.toStdString();
        EXPECT_EQ(r.numero, fila.numFactura + 100);
        // A cancelled number is its header alone.
        std::vector<TablaDocumento> tablas = kFactura;
        // Position 1 must remain "facturas detalles" in kFactura; if the tables are reordered this
        // drops another one. The erase is done on the local copy, so the next case has all four
        // again.
        if (fila.cancelada) tablas.erase(tablas.begin() + 1);
        qv::test::mismasFilas(firm(), tablas, f.idFactura, r.idFactura);
        if (fila.cancelada) {
            EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE idfactura = :v"),
                          f.idFactura),
                      0);
        }
        // mismasFilas leaves the number out, so the register's own number has to be checked apart.
        EXPECT_EQ(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :v"), f.idFactura),
                  fila.numFactura);
        EXPECT_EQ(Currency::fromRaw(uno(QStringLiteral("SELECT fluctuacion FROM facturas WHERE idfactura = :v"),
                                        f.idFactura)),
                  cifraExpress(k.fluctuacion));
        // The header points to the row's RFC, as its entry does.
        EXPECT_EQ(uno(QStringLiteral("SELECT idrfc FROM facturas WHERE idfactura = :v"), f.idFactura), fila.idRFC);
        // A cancelled row has no detail row to read the user from, so the expected text is empty;
        // a null QString compares equal to an empty one.
        EXPECT_EQ(texto(QStringLiteral("SELECT usuario FROM \"facturas detalles\" WHERE idfactura = :v"), f.idFactura)
                      .trimmed(),
                  fila.cancelada ? QString() : QStringLiteral("capturista"));
        if (k.movimientos == 0) {
            EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Fac' AND "
                                         "iddocumento = :v"),
                          f.idFactura),
                      0);
            // There is no entry to compare or add up for a cancelled number, so the rest of the
            // loop is skipped.
            continue;
        }
        qv::test::mismasFilas(firm(), kAsiento, f.idFactura, r.idFactura);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :v"),
                      f.idFactura),
                  k.movimientos);
        EXPECT_EQ(suma(f.idFactura, QStringLiteral(" AND tipomovimiento = 'Cargo'")), cifraExpress(k.cargos));
        EXPECT_EQ(suma(f.idFactura, QStringLiteral(" AND tipomovimiento = 'Abono'")), cifraExpress(k.cargos));
    }
    // The dollar row's pieces in pesos, each at the rate and rounded once.
    const int dolares = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE numfactura = 702 AND serie = 'EX'")));
    // The id was found by number 702, so it is the register's invoice and not the one made by
    // hand, which is 802. Freight is also the income of case 704, but suma keeps to a single
    // invoice.
    EXPECT_EQ(suma(dolares, QStringLiteral(" AND idcuentacontable = %1").arg(fletes)), cifraExpress("21277.02"));
    EXPECT_EQ(suma(dolares, QStringLiteral(" AND idcuentacontable = %1").arg(idIVA16)), cifraExpress("3404.33"));
    // The dollar account is charged the dollar figure itself, 1,432.09, without applying the rate.
    EXPECT_EQ(suma(dolares, QStringLiteral(" AND idcuentacontable = %1")
                                .arg(uno(QStringLiteral("SELECT idcuentacontabledlls FROM clientes WHERE idcliente = :v"),
                                         enDolares))),
              cifraExpress("1432.09"));
    // The fluctuation is what is missing to reach the credited pesos, not the total converted by
    // itself: 1,432.09 × 17.2345 = 24,681.355105 would round to 24,681.36, a cent more than the
    // 21,277.02 + 3,404.33 = 24,681.35 of the abonos.
    EXPECT_EQ(suma(dolares, QStringLiteral(" AND idcuentacontable = %1")
                                .arg(uno(QStringLiteral("SELECT idcuentafluctuacion FROM clientes WHERE idcliente = :v"),
                                         enDolares))),
              cifraExpress("23249.26"));
    // The ten-unit line's price at three decimals.
    const int grande = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE numfactura = 704 AND serie = 'EX'")));
    // The row given to the register carries a subtotal and no quantity or price, so the ten units
    // and the price below are worked out by its save.
    EXPECT_EQ(Currency::fromRaw(uno(QStringLiteral("SELECT cantidad FROM \"facturas detalles\" WHERE idfactura = :v"),
                                    grande)),
              Currency(10));
    EXPECT_EQ(
        Currency::fromRaw(uno(QStringLiteral("SELECT preciounitario FROM \"facturas detalles\" WHERE idfactura = :v"),
                              grande)),
        cifraExpress("123456.789"));
}


// A fuel station's invoice of July: Magna 37.482 L at 24.00 and Diesel
// 112.375 L at 25.80, the month's IEPS per litre 6.4555 and 7.0946 inside
// the price.  Magna: (24.00 − 6.4555) × 37.482 = 657.602949 → 657.60,
// IEPS 37.482 × 6.4555 = 241.965051 → 241.97, IVA 16 % of 899.57 =
// 143.9312 → 143.93, 1,043.50.  Diesel: 18.7054 × 112.375 = 2,102.019325 →
// 2,102.02, IEPS 112.375 × 7.0946 = 797.255675 → 797.26, IVA 16 % of
// 2,899.28 = 463.8848 → 463.88, 3,363.16.  The invoice 4,406.66 charged;
// credited 2,759.62 of income, 607.81 of IVA and 1,039.23 of IEPS.
class CombustibleComoFactura : public test::RegistroCombustibleTest {
public:
    void SetUp() override {
        RegistroCombustibleTest::SetUp();
        // As in the other fixture, a skip or fatal failure in the base SetUp does not stop this
        // one by itself.
        if (IsSkipped() || HasFatalFailure()) return;
        mes.serie = QStringLiteral("GAS");
        mes.usuario = QStringLiteral("despachador");
    }
};

// Two objects describe July here: m, loaded through cargaMesCombustible, feeds the calculation of
// each line, while the fixture's mes feeds the save and gives its series, user and accounts to the
// header made by hand.
TEST_F(CombustibleComoFactura, AFuelInvoiceWritesTheRowsOfTheSalesInvoicesSave) {
    const sales::MesCombustible m = sales::cargaMesCombustible(*func, 2026, 7);
    sales::FacturaCombustible f;
    f.numFactura = 9301;
    f.dia = 14;
    f.idCliente = idCliente;
    f.idRFC = idRFC;
    const struct {
        // A position in the fixture's cuentas, not an account id; the fuels used are at 0 and 2.
        // The same positions are repeated in aMano below and must match.
        int cuenta;
        const char *ingreso, *fijo, *precio, *litros;
    } lineas[] = {{0, "Gasolina Magna", "GASOLINA MAGNA", "24.00", "37.482"},
                  {2, "Diesel", "Diesel", "25.80", "112.375"}};
    for (const auto &x : lineas) {
        sales::LineaCombustible l;
        l.idCuentaIngreso = cuentas.value(x.cuenta);
        l.idCtaIVA = idIVA16;
        l.nomIngreso = QString::fromLatin1(x.ingreso);
        l.nomFijo = QString::fromLatin1(x.fijo);
        l.porcIVA = Currency(16);
        l.precioConIEPS = cifraExpress(x.precio);
        l.cantidad = cifraExpress(x.litros);
        // Comes after the price, litres and IVA percentage are set, since it works out the line
        // from them and from the month's IEPS; factorIEPS, checked below, is filled here.
        l.calcula(m);
        f.lineas << l;
    }
    // The month's factors are checked before anything is saved, because every amount of the
    // invoice depends on them; a different factor would otherwise show up as many unrelated
    // differences.
    ASSERT_EQ(f.lineas[0].factorIEPS, cifraExpress("6.4555"));
    ASSERT_EQ(f.lineas[1].factorIEPS, cifraExpress("7.0946"));
    sales::GuardadoVentaExpress g(mes);
    ASSERT_TRUE(g.GuardaCombustible(f)) << g.Mensaje.toStdString();
    ASSERT_GT(f.idFactura, 0);

    // The same invoice handed to the sales invoices' save by hand.
    documents::CabeceraFacturacion k;
    k.serie = mes.serie;
    k.numero = 9302;
    k.idCliente = idCliente;
    k.idCtaCliente = int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :v"), idCliente));
    k.idCtaIEPS = mes.idCtaIEPS;
    k.idMoneda = k.idMonedaPago = mes.idMoneda;
    k.idRFC = idRFC;
    k.idTipoFactura = 1;
    k.tipoPago = QStringLiteral("CRÉDITO");
    // Unlike the express rows, the fuel header states a product type, a movement type for its
    // lines and a policy type. The last two are checked in the stored rows at the end of the test.
    k.tipoProducto = QStringLiteral("Bienes");
    k.totalLetra = documents::TotalesFactura::TotalEnLetra(cifraExpress("4406.66"), QStringLiteral("Pesos"),
                                                       func->SimboloMoneda(QStringLiteral("Pesos")));
    k.fecha = QDateTime(QDate(2026, 7, 14), QTime(0, 0));
    k.importada = true;
    k.electronica = false;
    k.datosCliente = false;
    k.rfcOpcional = true;
    k.sinDatosCompra = true;
    k.usuario = mes.usuario;
    k.tipoMovimientoLineas = QStringLiteral("Entrada");
    k.tipoPoliza = QStringLiteral("Fac");
    // The amounts are written out again instead of being taken from f, so that a mistake in
    // calcula shows as a difference between the two invoices and is not copied into both.
    const struct {
        int cuenta;
        const char *fijo, *precio, *litros, *factor, *subtotal, *ieps, *iva, *total;
    } aMano[] = {{0, "GASOLINA MAGNA", "24.00", "37.482", "6.4555", "657.60", "241.97", "143.93", "1043.50"},
                 {2, "Diesel", "25.80", "112.375", "7.0946", "2102.02", "797.26", "463.88", "3363.16"}};
    std::vector<documents::LineaFacturacion> ls;
    for (const auto &x : aMano) {
        documents::LineaFacturacion l;
        // The product is found by the same fixed name that the register's line carries in nomFijo,
        // and its description is then written into redaccion by the call below.
        l.idProducto = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE nomproducto = :v"),
                               QString::fromLatin1(x.fijo)));
        ASSERT_GT(l.idProducto, 0);
        func->DescProductoPorID(l.idProducto, l.redaccion);
        l.cantidad = cifraExpress(x.litros);
        l.precio = cifraExpress(x.precio);
        // For fuel this field takes the IEPS per litre, 6.4555 for Magna, not a percentage of the
        // price.
        l.porcIEPS = cifraExpress(x.factor);
        // The subtotal is without IEPS although the price includes it: 657.60 + 241.97 of IEPS +
        // 143.93 of IVA = 1,043.50, the line's total.
        l.importe = l.subtotal = cifraExpress(x.subtotal);
        l.ieps = cifraExpress(x.ieps);
        l.iva = cifraExpress(x.iva);
        l.total = cifraExpress(x.total);
        l.porcIVA = Currency(16);
        l.idCuentaPartida = cuentas.value(x.cuenta);
        l.idCuentaIVA = idIVA16;
        ls.push_back(l);
    }
    const documents::FacturacionGuardada r = documents::guardaFactura(k, ls);
    ASSERT_GT(r.idFactura, 0) << r.mensaje.toStdString();
    qv::test::mismasFilas(firm(), kFactura, f.idFactura, r.idFactura);
    qv::test::mismasFilas(firm(), kAsiento, f.idFactura, r.idFactura);

    // Adds up only the register's invoice, f, which mismasFilas has just compared with the one
    // made by hand. As with the other suma, donde must begin with a space and AND.
    const auto suma = [this, &f](const QString &donde) {
        return Currency::fromRaw(uno(QStringLiteral("SELECT COALESCE(SUM(importe), 0) FROM contabilidad WHERE "
                                                    "documento = 'Fac' AND iddocumento = :v") +
                                         donde,
                                     f.idFactura));
    };
    EXPECT_EQ(suma(QStringLiteral(" AND tipomovimiento = 'Cargo'")), cifraExpress("4406.66"));
    EXPECT_EQ(suma(QStringLiteral(" AND tipomovimiento = 'Abono'")), cifraExpress("4406.66"));
    // Each line is rounded before adding: 241.97 + 797.26 = 1,039.23, while the unrounded
    // 241.965051 + 797.255675 would give 1,039.22.
    EXPECT_EQ(suma(QStringLiteral(" AND idcuentacontable = %1").arg(mes.idCtaIEPS)), cifraExpress("1039.23"));
    // The same holds for IVA: 143.93 + 463.88 = 607.81, where rounding the sum of 143.9312 and
    // 463.8848 just once would give 607.82.
    EXPECT_EQ(suma(QStringLiteral(" AND idcuentacontable = %1").arg(idIVA16)), cifraExpress("607.81"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :v "
                                 "AND tipopoliza = 'Fac'"),
                  f.idFactura),
              7);  // the customer's cargo, and each line's income, IVA and IEPS abonos
    // The header keeps the IEPS of both lines together, and it has to agree with what the entry
    // credits to the IEPS account.
    EXPECT_EQ(Currency::fromRaw(uno(QStringLiteral("SELECT ieps FROM facturas WHERE idfactura = :v"), f.idFactura)),
              cifraExpress("1039.23"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE idfactura = :v AND "
                                 "tipomovimiento = 'Entrada'"),
                  f.idFactura),
              2);
}

}  // namespace
