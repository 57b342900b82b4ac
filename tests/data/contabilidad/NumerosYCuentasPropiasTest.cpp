// Last numbers within their scopes, the accounts a person or bank account
// gets when it first needs one, the subaccounts of suppliers, customers and
// drivers, and the balances the database computes.
#include "data/Tstp.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/LibrosCuadran.h"

#include <functional>

using qv::Currency;

namespace {

// The helpers insert the few columns a test needs for company 1 and return the new id through
// RETURNING, so no test depends on the ids the database hands out.
class NumerosYCuentas : public qv::test::TfuncDb {
protected:
    // The number matters later: the subaccount opened for the supplier takes it as its position.
    // The type decides which major accounts the supplier's own accounts hang from, so a test about
    // services must pass "Servicios".
    int proveedor(const QString &nombre, int numero, const char *tipo = "Bienes") {
        return int(uno(QStringLiteral("INSERT INTO proveedores (idempresa, numproveedor, idmoneda, nomproveedor, "
                                      "tipoproveedor) VALUES (1, :num, 1, :n, :t) RETURNING idproveedor"),
                       {{"num", numero}, {"n", nombre}, {"t", QString::fromLatin1(tipo)}}));
    }
    // Leaves the customer without a ledger account, so a test that asks for a balance by customer
    // must open one and link it itself.
    int clienteNuevo(const QString &nombre, int numero) {
        return int(uno(QStringLiteral("INSERT INTO clientes (idempresa, numcliente, nomcliente, tipocliente) "
                                      "VALUES (1, :num, :n, 'Cliente') RETURNING idcliente"),
                       {{"num", numero}, {"n", nombre}}));
    }
    // A subaccount's catalogue row names its major account in idctamayor. Reading it straight from
    // the table checks where an account was put without relying on the functions under test.
    int mayorDe(int cuenta) {
        return int(
            uno(QStringLiteral("SELECT idctamayor FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :c"),
                {{"c", cuenta}}));
    }
    int mayor(const char *fijo) { return f().IDCuentaPorNomFijo(QString::fromLatin1(fijo)); }
};

// Each scope counts only its own rows; a quote in a text is a value like any other.
TEST_F(NumerosYCuentas, LastNumbersKeepToTheirScope) {
    // The two bank lines posted at the end of this test are both charges with no credit against
    // them, 0.0001 each since amounts are stored with four decimals.
    qv::test::librosRotosAProposito(
        "escribe a mano líneas contables sin su contrapartida, importes de cuatro decimales para lo que prueba");
    // Company and date stay fixed, so the invoices differ just in number, series, electronic flag
    // and type, the columns the reader has to tell apart.
    const auto fac = [&](int num, const char *serie, int electronica, const char *tipo) {
        uno(QStringLiteral("INSERT INTO facturas (idempresa, numfactura, serie, eselectronica, tipofactura, "
                           "fechafactura) VALUES (1, :n, :s, :e, :t, '2024-01-01 00:00:00') RETURNING idfactura"),
            {{"n", num}, {"s", QString::fromLatin1(serie)}, {"e", electronica}, {"t", QString::fromLatin1(tipo)}});
    };
    // The apostrophe would break a statement that pasted the series into its SQL text. No invoice
    // has this series yet, so the empty scope must give 0.
    const int base = f().UltimoNumFacturaSerie(true, QStringLiteral("Z'Q"));
    EXPECT_EQ(base, 0);
    fac(41, "Z'Q", 1, "Cliente");
    fac(77, "Z'Q", 0, "Cliente");
    fac(90, "Z'Q", 1, "Proveedor");
    // Ignoring the electronic flag would give 77 here, and ignoring the invoice type would give
    // 90.
    EXPECT_EQ(f().UltimoNumFacturaSerie(true, QStringLiteral("Z'Q")), 41);
    EXPECT_EQ(f().UltimoNumFacturaSerie(false, QStringLiteral("Z'Q")), 77);

    // Each reader gives the highest number of its own scope: a row seeded in
    // the scope above anything of the demo, and one beside it, out of the
    // scope, with a higher number still, which the reader must not see.
    const struct {
        const char *lector;
        // Held as a function because the reading has to happen after the case's rows are inserted,
        // not while the table is being built.
        std::function<int()> lee;
        // Whole INSERT statements that differ in one scope column besides the number. The outside
        // row is numbered 100 higher, so a reader that ignores that column returns 8903 instead of
        // 8803.
        const char *dentro, *fuera;
        int esperado;
    } casos[] = {
        {"ubicación del cliente", [&] { return f().UltimoNumUbicacionCliente(1, QStringLiteral("Origen")); },
         "INSERT INTO \"clientes ubicaciones\" (idcliente, tipoubicacion, numubicacion) VALUES (1, 'Origen', 8803)",
         "INSERT INTO \"clientes ubicaciones\" (idcliente, tipoubicacion, numubicacion) VALUES (1, 'Destino', 8903)",
         8803},
        {"nota de la serie",
         [&] {
             // Company, electronic flag, note type and invoice type match in both rows; series A
             // against series B is what keeps 8904 out.
             return f().UltimoNumNotaSerie(true, QStringLiteral("A"), QStringLiteral("Crédito"),
                                           QStringLiteral("Cliente"));
         },
         "INSERT INTO notas (idempresa, fecha, numnota, serie, eselectronica, tiponota, tipofactura) VALUES (1, "
         "'2024-01-01', 8804, 'A', 1, 'Crédito', 'Cliente')",
         "INSERT INTO notas (idempresa, fecha, numnota, serie, eselectronica, tiponota, tipofactura) VALUES (1, "
         "'2024-01-01', 8904, 'B', 1, 'Crédito', 'Cliente')",
         8804},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lector);
        exec(QString::fromUtf8(c.dentro));
        // Must go in before the reading: with the inside row alone, a reader with too wide a scope
        // would pass as well.
        exec(QString::fromUtf8(c.fuera));
        EXPECT_EQ(c.lee(), c.esperado);
    }
    // Whole-table numbers: the highest of all.
    EXPECT_GT(f().MaxPosicionCtaMayor(), 100);

    // Closing lines do not make a month the last one with movements.
    const int cuenta = mayor("BANCOS");
    // Both lines carry the same March date and differ in mes and tipopoliza. Counting the closing
    // line would make the answer 12 instead of 3.
    for (const auto &[mes, tipo] : {std::pair{3, "Diario"}, std::pair{12, "Cierre Anual"}})
        uno(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, "
                           "importe, fecha, ejercicio, mes, tipopoliza) VALUES (1, 9100, 'Cargo', :c, 1, "
                           "'2031-03-01 00:00:00', 2031, :m, :t) RETURNING idcontabilidad"),
            {{"c", cuenta}, {"m", mes}, {"t", QString::fromLatin1(tipo)}});
    EXPECT_EQ(f().UltimoMesContable(2031), 3);
}

// Asking twice for the same person and major account must give the same id. The first id is
// asserted above 0, since two failed calls returning 0 would also compare equal.
TEST_F(NumerosYCuentas, PersonSubaccountsAreCreatedOnceAndLinked) {
    const int prov = proveedor(QStringLiteral("Papelera del Centro"), 321);
    const int bienes = mayor("PROVEEDORES DE BIENES");
    ASSERT_GT(bienes, 0);
    const int sub = f().BuscaOAltaSubCtaProveedor(prov, bienes);
    ASSERT_GT(sub, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(f().BuscaOAltaSubCtaProveedor(prov, bienes), sub);
    // The position comes from the supplier's number, 321, not from the next free place under the
    // major account.
    EXPECT_EQ(f().PosicionCuentaPorID(sub), 321);
    // Counted after two calls for one major account and before another is asked for, so a second
    // row here would mean the repeated call had linked the supplier again.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM vista_cuentas_entidades WHERE idproveedor = :p"), {{"p", prov}}),
              1);
    // Another major account, another subaccount.
    const int otra = f().BuscaOAltaSubCtaProveedor(prov, mayor("PROVEEDORES DE SERVICIOS"));
    // The subaccount belongs to the pair of supplier and major account, so the same supplier gets
    // a different one under services.
    EXPECT_GT(otra, 0);
    EXPECT_NE(otra, sub);
    // The major account is valid, so the 0 comes from the unknown supplier.
    EXPECT_EQ(f().BuscaOAltaSubCtaProveedor(987654, bienes), 0);

    const int cte = clienteNuevo(QStringLiteral("Colegio Vecino"), 654);
    const int subCte = f().BuscaOAltaSubCtaCliente(cte, mayor("CLIENTES"));
    ASSERT_GT(subCte, 0);
    EXPECT_EQ(f().BuscaOAltaSubCtaCliente(cte, mayor("CLIENTES")), subCte);

    // A name without a subaccount gives 0.
    EXPECT_EQ(f().IDSubCuentaChofer(1, QStringLiteral("NO EXISTE")), 0);
}

// The supplier is of type "Servicios", which is why the expected major accounts are those of
// services. The cases share one supplier and one customer and run in order, so their advance and
// dollar accounts already exist when the fluctuation cases start.
TEST_F(NumerosYCuentas, OwnAccountsAreStoredAndFoundAgain) {
    const int prov = proveedor(QStringLiteral("Servicios Globales"), 322, "Servicios");
    const int cte = clienteNuevo(QStringLiteral("Familia Pérez"), 655);

    struct Caso {
        const char *nombre;
        std::function<int()> llamada;
        const char *mayorEsperada;  // nullptr: beside the owner's account
    };
    // The spellings are part of the test: the dollar function accepts " proveedor " with spaces
    // and in lower case, and the fluctuation function accepts "anticipo cliente".
    const Caso casos[] = {
        {"anticipo proveedor", [&] { return f().BuscaOAltaCuentaAnticipo(QStringLiteral("Proveedor"), prov); },
         "ANTICIPOS A PROVEEDORES SERVICIOS"},
        {"anticipo cliente", [&] { return f().BuscaOAltaCuentaAnticipo(QStringLiteral("Cliente"), cte); },
         "ANTICIPO DE CLIENTES"},
        {"dólares proveedor", [&] { return f().BuscaOAltaCuentaDolares(QStringLiteral(" proveedor "), prov); },
         "PROVEEDORES DE SERVICIOS DOLARES"},
        {"dólares cliente", [&] { return f().BuscaOAltaCuentaDolares(QStringLiteral("Cliente"), cte); },
         "CLIENTES DOLARES"},
        {"fluctuación proveedor", [&] { return f().BuscaOAltaCuentaFluctuacion(QStringLiteral("Proveedor"), prov); },
         "PROVEEDORES DE SERVICIOS DOLARES"},
        {"fluctuación anticipo cliente",
         [&] { return f().BuscaOAltaCuentaFluctuacion(QStringLiteral("anticipo cliente"), cte); },
         "ANTICIPO DE CLIENTES"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const int id = c.llamada();
        ASSERT_GT(id, 0);
        // The second call must find the account the first one opened; a new id would mean a
        // duplicate account.
        EXPECT_EQ(c.llamada(), id);
        EXPECT_EQ(mayorDe(id), mayor(c.mayorEsperada));
    }
    // The advance account's id is kept in the supplier's own row, and later calls return that
    // stored id.
    EXPECT_EQ(uno(QStringLiteral("SELECT idcuentaanticipo FROM proveedores WHERE idproveedor = :p"), {{"p", prov}}),
              f().BuscaOAltaCuentaAnticipo(QStringLiteral("Proveedor"), prov));

    // Unknown kinds and owners give 0 and leave the error text alone.
    f().MensajeError = QStringLiteral("antes");
    // Unlike the dollar function, this one compares the kind with its exact case, so "PROVEEDOR"
    // is unknown to it.
    EXPECT_EQ(f().BuscaOAltaCuentaAnticipo(QStringLiteral("PROVEEDOR"), prov), 0);
    // "Banco" is a kind for fluctuation accounts, as used below, but not for dollar accounts.
    EXPECT_EQ(f().BuscaOAltaCuentaDolares(QStringLiteral("Banco"), 1), 0);
    EXPECT_EQ(f().BuscaOAltaCuentaFluctuacion(QStringLiteral("Proveedor"), 987654), 0);
    // The marker surviving shows that none of the three calls wrote or cleared the text, so a
    // caller has just the 0 to go by.
    EXPECT_EQ(f().MensajeError, QStringLiteral("antes"));

    // A bank account's fluctuation account sits beside its subaccount.
    const int banco = f().IDSubCuentaPorPosicion(mayor("BANCOS"), 1);
    ASSERT_GT(banco, 0);
    // For a bank the owner is given by the id of its ledger subaccount, where suppliers and
    // customers are given by their own row's id.
    const int fluc = f().BuscaOAltaCuentaFluctuacion(QStringLiteral("Banco"), banco);
    ASSERT_GT(fluc, 0);
    EXPECT_EQ(f().BuscaOAltaCuentaFluctuacion(QStringLiteral("BANCO"), banco), fluc);
    EXPECT_EQ(mayorDe(fluc), mayor("BANCOS"));
}

TEST_F(NumerosYCuentas, BalancesTheDatabaseComputes) {
    qv::test::librosRotosAProposito(
        "escribe a mano líneas contables sin su contrapartida, facturas sin el saldo o el registro que les corresponde "
        "para lo que prueba");
    const int cte = clienteNuevo(QStringLiteral("Deudor de prueba"), 656);
    const int cuenta = f().BuscaOAltaSubCtaCliente(cte, mayor("CLIENTES"));
    ASSERT_GT(cuenta, 0);
    // The balance is asked for by customer while the lines are posted to an account; this column
    // ties the two together.
    uno(QStringLiteral("UPDATE clientes SET idcuentacontable = :c WHERE idcliente = :k RETURNING idcliente"),
        {{"c", cuenta}, {"k", cte}});
    // Raw amounts have four decimals: 1500000 is 150.00. The three lines say month 1 whatever
    // their date, so a reader going by mes would also take the March charge of 9,999.00 and give
    // 10,109.
    for (const auto &[fecha, tipo, importe] :
         {std::tuple{"2024-01-10 09:00:00", "Cargo", 1500000}, std::tuple{"2024-02-10 09:00:00", "Abono", 400000},
          std::tuple{"2024-03-10 09:00:00", "Cargo", 99990000}})
        uno(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, "
                           "importe, fecha, ejercicio, mes) VALUES (1, 9200, :t, :c, :i, :f, 2024, 1) "
                           "RETURNING idcontabilidad"),
            {{"t", QString::fromLatin1(tipo)}, {"c", cuenta}, {"i", importe}, {"f", QString::fromLatin1(fecha)}});
    // 150.00 - 40.00 before March: 110 in whole units.
    EXPECT_EQ(f().SaldoInicialCteProv(QStringLiteral("Cliente"), cte, QDateTime(QDate(2024, 3, 1), QTime())),
              Currency(110));
    // No line is that old, so the balance is zero, and the empty error text checked next shows
    // that this is an answer and not a failure.
    EXPECT_EQ(f().SaldoInicialCteProv(QStringLiteral("Cliente"), cte, QDateTime(QDate(2023, 3, 1), QTime())),
              Currency());
    EXPECT_EQ(f().MensajeError, QString());

    uno(QStringLiteral("INSERT INTO facturas (idempresa, idcliente, tipofactura, totalpagar, saldoapagar, "
                       "fechafactura) VALUES (1, :c, 'Cliente', 2000000, 1250000, '2024-01-01 00:00:00') "
                       "RETURNING idfactura"),
        {{"c", cte}});
    // The total is 200.00 and the amount still owed 125.00, so the reader must take saldoapagar
    // and not totalpagar.
    EXPECT_EQ(f().SaldoPendClientes(cte), Currency::fromString(QStringLiteral("125.0000")));
    EXPECT_EQ(f().SaldoPendClientes(987654), Currency());

    // Income of an earlier year, its closing lines left out.
    const int ventas = f().IDSubCuentaUnica(mayor("VENTAS")) > 0 ? f().IDSubCuentaUnica(mayor("VENTAS"))
                                                                 : f().IDSubCuentaPorPosicion(mayor("VENTAS"), 1);
    ASSERT_GT(ventas, 0);
    // Read before anything is posted, because earlier years may already hold results; the checks
    // below compare differences, not totals.
    const Currency antes = f().ResultadosEjAnt(2031);
    uno(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, importe, "
                       "fecha, ejercicio, mes, tipopoliza) VALUES (1, 9300, 'Abono', :c, 30000000, "
                       "'2030-05-01 00:00:00', 2030, 5, 'Diario') RETURNING idcontabilidad"),
        {{"c", ventas}});
    // A charge equal to the income, as a year's closing posts it. If it counted, the two lines
    // would cancel and the difference would be 0 instead of 3,000.00.
    uno(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, importe, "
                       "fecha, ejercicio, mes, tipopoliza) VALUES (1, 9301, 'Cargo', :c, 30000000, "
                       "'2030-12-31 00:00:00', 2030, 12, 'Cierre Anual') RETURNING idcontabilidad"),
        {{"c", ventas}});
    EXPECT_EQ(f().ResultadosEjAnt(2031) - antes, Currency(3000));
    // Another company's income of 4,500.00 posted that year on the same
    // account is none of this company's: still 3,000.00 more.
    uno(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, importe, "
                       "fecha, ejercicio, mes, tipopoliza) VALUES (2, 9302, 'Abono', :c, 45000000, "
                       "'2030-06-01 00:00:00', 2030, 6, 'Diario') RETURNING idcontabilidad"),
        {{"c", ventas}});
    // Counting company 2's line would give 7,500.00.
    EXPECT_EQ(f().ResultadosEjAnt(2031) - antes, Currency(3000));

    // The banks' balance counts the days before the given one.
    const int banco = f().IDSubCuentaPorPosicion(mayor("BANCOS"), 1);
    // With an empty QTime, Qt sets the time to midnight, so the limit is the very start of 31
    // January.
    const QDateTime dia(QDate(2032, 1, 31), QTime());
    const Currency base = f().SaldoBancoCHPos(dia);
    uno(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, importe, "
                       "fecha, ejercicio, mes) VALUES (1, 9400, 'Cargo', :c, 1000000, '2032-01-31 10:00:00', 2032, 1) "
                       "RETURNING idcontabilidad"),
        {{"c", banco}});
    // The charge is at 10:00 on the given day itself, so it must not show yet; asked for one day
    // later, it adds its 100.00.
    EXPECT_EQ(f().SaldoBancoCHPos(dia), base);
    EXPECT_EQ(f().SaldoBancoCHPos(dia.addDays(1)) - base, Currency(100));
}

}  // namespace

// A supplier's RFC record: found by its RFC text when the register has it,
// registered for the supplier otherwise, and the register's refusal passed on.
TEST_F(NumerosYCuentas, SupplierRfcRecordIsFoundOrRegistered) {
    const int prov = proveedor(QStringLiteral("Aceros del Bajío"), 323);
    // The helper leaves the RFC empty, and the register is searched by this text, so it has to be
    // set before the first call.
    uno(QStringLiteral("UPDATE proveedores SET rfc = 'ABA010101AB1' WHERE idproveedor = :p RETURNING idproveedor"),
        {{"p", prov}});
    const int nuevo = f().BuscaOAltaRFCProveedor(prov);
    ASSERT_GT(nuevo, 0) << f().MensajeError.toStdString();
    // The first call registered the RFC; this one must find it by its text, and the count of 1
    // confirms that no second record was written.
    EXPECT_EQ(f().BuscaOAltaRFCProveedor(prov), nuevo);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM rfc WHERE rfc = 'ABA010101AB1'")), 1);

    // A supplier without an RFC text cannot be registered: the wrapper's code.
    const int sinRfc = proveedor(QStringLiteral("Sin Registro"), 324);
    // A refusal comes back as zero or a negative code, so callers must test for an id above 0, not
    // merely for one other than 0.
    EXPECT_LE(f().BuscaOAltaRFCProveedor(sinRfc), 0);
}
