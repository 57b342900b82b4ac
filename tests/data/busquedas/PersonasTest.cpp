// Customers, suppliers, salesmen and RFC records; the existence checks.
#include "tests/data/busquedas/BusquedasFixture.h"

namespace {

using qv::test::Busquedas;

// Checks the lookups that turn an RFC, a name or a number into a customer, supplier or salesman,
// and the checks for values already in use. The tests mix demo rows with rows added through the
// fixture's cliente and rfc helpers. Many set output parameters to a marker such as -1 or "previo"
// before a call, so that a value left untouched can be told from one that was cleared. Company and
// branch are changed through dbm() in mid-test, and the next lookup must follow the change.
const QString cortes = QStringLiteral("CARLOS CORTÉS SOTO");  // demo customer 3
const QString rfcCortes = QStringLiteral("COSC8001137NA");

TEST_F(Busquedas, RfcRecordsAreFoundTrimmedAndExactly) {
    const int demo = f().BuscaRFC(rfcCortes);
    ASSERT_GT(demo, 0);
    // Stored with a trailing blank. It has to be found both with and without that blank, so
    // trimming the argument alone is not enough: the stored value must be compared trimmed as
    // well.
    const int conBlanco = rfc(QStringLiteral("AAA010101AA1 "), QStringLiteral("CON BLANCO"));
    struct Caso {
        QString texto;
        int esperado;
    } casos[] = {
        {rfcCortes, demo},
        {QStringLiteral("  ") + rfcCortes + QStringLiteral("  "), demo},
        {rfcCortes.toLower(), 0},  // RFCs are matched as written: no case folding
        {QStringLiteral("AAA010101AA1"), conBlanco},
        {QStringLiteral("AAA010101AA1 "), conBlanco},
        {QStringLiteral("ZZZ999999ZZ9"), 0},
        {QString(), 0},
    };
    for (const Caso &c : casos) EXPECT_EQ(f().BuscaRFC(c.texto), c.esperado) << c.texto.toStdString();
}

TEST_F(Busquedas, CustomerByRfcGivesEverythingOrNothing) {
    int id = -1, num = -1, cta = -1, idRFC = -1;
    QString nombre = QStringLiteral("previo");
    // The leading blank shows that the argument is trimmed here too. The markers set above must
    // all be replaced on a hit.
    ASSERT_TRUE(f().BuscaClientePorRFC(u' ' + rfcCortes, id, num, cta, idRFC, nombre));
    EXPECT_GT(id, 0);
    EXPECT_EQ(num, 3);
    EXPECT_GT(cta, 0);
    EXPECT_EQ(idRFC, f().BuscaRFC(rfcCortes));
    EXPECT_EQ(nombre, cortes);

    // A customer whose RFC has no record yet: found, RFC id 0 (nothing created).
    const int nuevo = cliente(1, 40, QStringLiteral("SIN REGISTRO RFC"), QStringLiteral("SRR900101AB1 "));
    // The customer's RFC is stored with a trailing blank and has no row in the rfc table. The
    // customer still counts as found, and idRFC 0 is the only sign that the record is absent, so a
    // caller must not take true to mean that every id is set.
    ASSERT_TRUE(f().BuscaClientePorRFC(QStringLiteral("SRR900101AB1"), id, num, cta, idRFC, nombre));
    EXPECT_EQ(id, nuevo);
    EXPECT_EQ(idRFC, 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM rfc WHERE rfc LIKE 'SRR%'")).toInt(), 0);

    // id and num still hold the previous hit and nombre gets a marker again, so the checks below
    // prove that a miss clears the outputs and does not merely leave them.
    nombre = QStringLiteral("previo");
    EXPECT_FALSE(f().BuscaClientePorRFC(QStringLiteral("NOEXISTE000"), id, num, cta, idRFC, nombre));
    EXPECT_EQ(std::tuple(id, num, cta, idRFC), std::tuple(0, 0, 0, 0));
    EXPECT_EQ(nombre, QString());
}

TEST_F(Busquedas, SameRfcInTwoCompaniesGivesTheCurrentCompanysCustomer) {
    // The other company's customer is inserted first, so a lookup without the company filter would
    // be likely to return it in place of propia.
    const int otra = cliente(2, 1, QStringLiteral("OTRA EMPRESA SA"), QStringLiteral("DOS020202AB1"));
    const int propia = cliente(1, 41, QStringLiteral("PROPIA SA"), QStringLiteral("DOS020202AB1"));
    int cta = 0;
    EXPECT_EQ(f().IDClientePorRFC(QStringLiteral("DOS020202AB1"), cta), propia);
    // The same call now gives the other customer: the current company is read on each call and not
    // kept from the first one.
    dbm().IDEmpresa = 2;
    EXPECT_EQ(f().IDClientePorRFC(QStringLiteral("DOS020202AB1"), cta), otra);
}

// Case and outer blanks are ignored, accents are not: É and E are different letters. An apostrophe
// is matched as typed, so doubling it in the SQL manner finds nothing.
TEST_F(Busquedas, CustomerByNameIgnoresCaseAndBlanksButNotAccents) {
    const int obrien = cliente(1, 42, QStringLiteral("O'BRIEN Y ASOCIADOS"), QStringLiteral("OAS010101AB1"));
    int cta = -1;
    const int demo = f().IDClientePorNombre(cortes, cta);
    ASSERT_GT(demo, 0);
    EXPECT_GT(cta, 0);
    struct Caso {
        QString nombre;
        int esperado;
    } casos[] = {
        {QStringLiteral("  carlos cortés soto "), demo},
        {QStringLiteral("Carlos Cortés Soto"), demo},
        {QStringLiteral("CARLOS CORTES SOTO"), 0},  // another letter, not another case
        {QStringLiteral("o'brien y asociados"), obrien},
        {QStringLiteral("O''BRIEN Y ASOCIADOS"), 0},  // the quote is data, not SQL
        {QStringLiteral("NADIE"), 0},
    };
    for (const Caso &c : casos) {
        // Reset for each case, so that the 0 expected after a miss must have been written by that
        // very call and is not left over from an earlier one.
        cta = -1;
        EXPECT_EQ(f().IDClientePorNombre(c.nombre, cta), c.esperado) << c.nombre.toStdString();
        if (c.esperado == 0) {
            EXPECT_EQ(cta, 0);
        }
    }
}

TEST_F(Busquedas, CustomersBySenderReceiverAndNumberBelongToTheCurrentCompany) {
    // Addressee and sender share company 1 and number 7 on purpose: only the kind separates them,
    // so each lookup has to filter by it.
    const int dest =
        cliente(1, 7, QStringLiteral("DESTINATARIO UNO"), QStringLiteral(""), QStringLiteral("Destinatario"));
    const int rem = cliente(1, 7, QStringLiteral("REMITENTE UNO"), QStringLiteral(""), QStringLiteral("Remitente"));
    cliente(2, 8, QStringLiteral("DESTINATARIO OTRA"), QStringLiteral(""), QStringLiteral("Destinatario"));
    EXPECT_EQ(f().IDDestinatarioPorNum(7), dest);
    EXPECT_EQ(f().IDRemitentePorNum(7), rem);
    EXPECT_EQ(f().IDDestinatarioPorNum(8), 0);  // company 2's
    int cta = -1;
    const int dos = f().IDClientePorNum(2, QStringLiteral("Cliente"), pesos(), cta);
    EXPECT_GT(dos, 0);
    EXPECT_GT(cta, 0);
    // Same number and kind in a currency the customer does not use: both the id and the account
    // must come back as 0, although cta held a real account just before.
    EXPECT_EQ(f().IDClientePorNum(2, QStringLiteral("Cliente"), pesos() + 100, cta), 0);
    EXPECT_EQ(cta, 0);
    dbm().IDEmpresa = 2;
    EXPECT_EQ(f().IDClientePorNum(2, QStringLiteral("Cliente"), pesos(), cta), 0);
}

TEST_F(Busquedas, CustomerCurrencyRfcAndSalesmen) {
    int cta = 0;
    const int id = f().IDClientePorNombre(cortes, cta);
    EXPECT_EQ(f().IDMonedaCliente(id), pesos());
    // An unknown customer gives -1 for the currency but 0 for the RFC id. Callers that test for
    // "not found" must use the right value for each.
    EXPECT_EQ(f().IDMonedaCliente(99999), -1);
    EXPECT_EQ(f().IDRFCCliente(id), f().BuscaRFC(rfcCortes));
    EXPECT_EQ(f().IDRFCCliente(99999), 0);

    QString r = QStringLiteral("previo");
    f().RFCClienteProveedor(QStringLiteral("cliente"), id, r);
    EXPECT_EQ(r, rfcCortes);
    r = QStringLiteral("previo");
    // RFCClienteProveedor ignores the case of the kind but does not trim it. A kind it does not
    // recognise leaves the output as it was, while a recognised kind with an unknown id empties
    // it, as the next check shows.
    f().RFCClienteProveedor(QStringLiteral(" Cliente"), id, r);  // not a kind: left as it was
    EXPECT_EQ(r, QStringLiteral("previo"));
    f().RFCClienteProveedor(QStringLiteral("CLIENTE"), 99999, r);
    EXPECT_EQ(r, QString());

    const int vendedor = valor(QStringLiteral("SELECT MIN(idvendedor) FROM vendedores")).toInt();
    ASSERT_GT(vendedor, 0);
    EXPECT_EQ(f().IDVendedorPorNum(1), vendedor);
    EXPECT_EQ(f().IDVendedorPorNum(77), 0);
    // An inactive link comes first, and must not count. The active link added afterwards for the
    // same pair is what makes the salesman appear.
    exec(QStringLiteral("INSERT INTO \"clientes vendedores\" (idcliente, idvendedor, activo) VALUES (:c, :v, 0)"),
         {{"c", id}, {"v", vendedor}});
    EXPECT_EQ(f().IDVendedorCliente(id), 0);  // only inactive salesmen
    exec(QStringLiteral("INSERT INTO \"clientes vendedores\" (idcliente, idvendedor, activo) VALUES (:c, :v, 1)"),
         {{"c", id}, {"v", vendedor}});
    EXPECT_EQ(f().IDVendedorCliente(id), vendedor);
}

TEST_F(Busquedas, InvoiceCustomerSalesmanAndRegistration) {
    const int factura = valor(QStringLiteral("SELECT MIN(idfactura) FROM facturas WHERE idempresa = 1")).toInt();
    ASSERT_GT(factura, 0);
    QString nombre = QStringLiteral("previo");
    f().NomClienteFactura(factura, nombre);
    EXPECT_EQ(
        nombre,
        valor(QStringLiteral("SELECT nomcliente FROM facturas WHERE idfactura = :f"), {{"f", factura}}).toString());
    f().NomClienteFactura(99999, nombre);
    EXPECT_EQ(nombre, QString());
    // Sets a known salesman on the invoice itself, so the expected 5 does not depend on the demo
    // data.
    exec(QStringLiteral("UPDATE facturas SET idvendedor = 5 WHERE idfactura = :f"), {{"f", factura}});
    EXPECT_EQ(f().IDVendedorFactura(factura), 5);
    EXPECT_EQ(f().IDVendedorFactura(99999), 0);
    const QVariant alta = valor(QStringLiteral("SELECT MIN(idfacturaregistro) FROM \"facturas registro\" "
                                               "WHERE idfactura = :f AND tiporegistro = 'Alta'"),
                                {{"f", factura}});
    // MIN over no rows gives NULL, and the lookup reports that same case as 0, so the test holds
    // whether or not the demo invoice has an 'Alta' record.
    EXPECT_EQ(f().IDFacturaRegistroAlta(factura), alta.isNull() ? 0 : alta.toInt());
    EXPECT_EQ(f().IDFacturaRegistroAlta(99999), 0);
}

TEST_F(Busquedas, Suppliers) {
    const QVariant num = valor(QStringLiteral("SELECT MIN(numproveedor) FROM proveedores WHERE idempresa = 1"));
    ASSERT_FALSE(num.isNull());
    // Reads one supplier directly to get the expected values. Number, kind and currency are taken
    // from the same row, because the supplier lookups below need them to agree.
    qv::db::Query q(business(), QStringLiteral("SELECT idproveedor, nomproveedor, rfc, tipoproveedor, idmoneda, "
                                               "idcuentacontable FROM proveedores WHERE numproveedor = :n AND "
                                               "idempresa = 1"));
    q.bind(QStringLiteral("n"), num.toInt());
    q.open();
    const int id = q.field(QStringLiteral("idproveedor")).asInteger();
    const QString nom = q.field(QStringLiteral("nomproveedor")).asString();
    const QString r = q.field(QStringLiteral("rfc")).asString();
    const QString tipo = q.field(QStringLiteral("tipoproveedor")).asString();
    const int moneda = q.field(QStringLiteral("idmoneda")).asInteger();
    const int cuenta = q.field(QStringLiteral("idcuentacontable")).asInteger();
    q.close();

    int cta = -1;
    EXPECT_EQ(f().IDProveedorPorNum(num.toInt(), moneda, tipo, cta), id);
    EXPECT_EQ(cta, cuenta);
    EXPECT_EQ(f().IDProveedorPorNombre(nom, moneda, tipo, cta), id);
    // Supplier names are compared with case, unlike customer names, so the lower-case form finds
    // nothing and the account is cleared.
    EXPECT_EQ(f().IDProveedorPorNombre(nom.toLower(), moneda, tipo, cta), 0);
    EXPECT_EQ(cta, 0);
    // IDProveedorPorRFC trims the RFC but compares the kind as passed, so a blank before the kind
    // is enough to miss.
    EXPECT_EQ(f().IDProveedorPorRFC(u' ' + r + u' ', moneda, tipo, cta), id);
    EXPECT_EQ(f().IDProveedorPorRFC(r, moneda, u' ' + tipo, cta), 0);  // the kind is not trimmed
    EXPECT_EQ(f().IDMonedaProveedor(id), moneda);
    EXPECT_EQ(f().IDMonedaProveedor(99999), -1);

    int idp = 0, nump = 0, ctap = 0, idRFC = 0;
    QString nombre;
    // BuscaProveedorPorRFC differs from the lookup above: here a leading blank in the kind is
    // accepted. Code that moves from one to the other must allow for this.
    ASSERT_TRUE(f().BuscaProveedorPorRFC(r, u' ' + tipo, idp, nump, ctap, idRFC, nombre));
    EXPECT_EQ(std::tuple(idp, nump, ctap, nombre), std::tuple(id, num.toInt(), cuenta, nom));
    EXPECT_EQ(idRFC, f().BuscaRFC(r));
    // The right RFC with a kind that does not match is a miss, and it clears all five outputs that
    // the hit above had filled.
    EXPECT_FALSE(f().BuscaProveedorPorRFC(r, QStringLiteral("Otro tipo"), idp, nump, ctap, idRFC, nombre));
    EXPECT_EQ(std::tuple(idp, nump, ctap, idRFC, nombre), std::tuple(0, 0, 0, 0, QString()));

    QString rfcTexto = QStringLiteral("previo");
    f().RFCClienteProveedor(QStringLiteral("Proveedor"), id, rfcTexto);
    EXPECT_EQ(rfcTexto, r);
}

TEST_F(Busquedas, GenericRfcs) {
    QString r;
    f().RFCGenerico(QStringLiteral("Extranjero"), r);
    EXPECT_EQ(r, QStringLiteral("XEXX010101000"));
    f().RFCGenerico(QStringLiteral("Público en general"), r);
    EXPECT_EQ(r, QStringLiteral("XAXX010101000"));
    // r still holds the general public's RFC, so the empty result shows that an unknown kind
    // clears the output. This is the opposite of RFCClienteProveedor, which leaves it alone.
    f().RFCGenerico(QStringLiteral("Otro"), r);
    EXPECT_EQ(r, QString());
}

// --- Existence checks ---------------------------------------------------------------

TEST_F(Busquedas, NamesInUse) {
    // An apostrophe in the name checks that the text reaches the query as data. Number 50 is used
    // only to create the row; the check goes by name.
    cliente(1, 50, QStringLiteral("REMITENTE D'ARCY"), QStringLiteral(""), QStringLiteral("Remitente"));
    const QString vendedor = valor(QStringLiteral("SELECT nomvendedor FROM vendedores")).toString();
    // One row for each rule. The check is stricter than the customer lookup by name: case and
    // trailing blanks count, so a name can be reported as free although IDClientePorNombre would
    // find it.
    struct Caso {
        const char *tipo;
        QString nombre;
        int moneda;  // 0: pesos
        bool existe;
    } casos[] = {
        {"Cliente", cortes, 0, true},
        {"Cliente", QStringLiteral("carlos cortés soto"), 0, false},  // matched as written
        {"Cliente", cortes + u' ', 0, false},                         // trailing blanks are searched
        {"Cliente", cortes, 999, false},                              // another currency
        {"Cliente", QStringLiteral("   "), 0, false},
        {"Remitente", QStringLiteral("REMITENTE D'ARCY"), 0, true},
        {" REMITENTE ", QStringLiteral("REMITENTE D'ARCY"), 0, false},  // recognised, kind compared as passed
        {"Destinatario", QStringLiteral("REMITENTE D'ARCY"), 0, false},
        {"Vendedor", vendedor, 0, true},
        {"cliente", cortes, 0, false},
    };
    // The kind and the name are added to the failure text, since a bare true/false mismatch would
    // not show which case broke.
    for (const Caso &c : casos)
        EXPECT_EQ(
            f().ExisteNombrePersona(QString::fromUtf8(c.tipo), QString(), c.nombre, c.moneda ? c.moneda : pesos()),
            c.existe)
            << c.tipo << " " << c.nombre.toStdString();
    // Salesmen are checked within the current branch: the name that existed a moment ago is not in
    // use from branch 2.
    dbm().IDSucursal = 2;
    EXPECT_FALSE(f().ExisteNombrePersona(QStringLiteral("Vendedor"), QString(), vendedor, 0));
}

TEST_F(Busquedas, RfcsInUse) {
    // The first argument picks whom to search and the second the type of customer. The same RFC is
    // in use for "Cliente" and free for "Remitente", or in a currency the customer does not have.
    EXPECT_TRUE(f().ExisteRFCPersona(QStringLiteral("Cliente"), QStringLiteral("Cliente"), rfcCortes, pesos()));
    EXPECT_FALSE(f().ExisteRFCPersona(QStringLiteral("Cliente"), QStringLiteral("Remitente"), rfcCortes, pesos()));
    EXPECT_FALSE(f().ExisteRFCPersona(QStringLiteral("Cliente"), QStringLiteral("Cliente"), rfcCortes, 999));
    // The general public's RFC is used by demo customer 1 and still never counts.
    EXPECT_FALSE(f().ExisteRFCPersona(QStringLiteral("Cliente"), QStringLiteral("Cliente"),
                                      QStringLiteral("XAXX010101000 "), pesos()));
    const QString vendedor = valor(QStringLiteral("SELECT rfc FROM vendedores")).toString();
    // For a salesman an empty type and a currency of 0 are enough. An unrecognised kind answers
    // false even with an RFC that is in use, so false is no proof that the RFC is free.
    EXPECT_TRUE(f().ExisteRFCPersona(QStringLiteral("Vendedor"), QString(), vendedor, 0));
    EXPECT_FALSE(f().ExisteRFCPersona(QStringLiteral("Otro"), QString(), vendedor, 0));
    dbm().IDEmpresa = 2;
    EXPECT_FALSE(f().ExisteRFCPersona(QStringLiteral("Cliente"), QStringLiteral("Cliente"), rfcCortes, pesos()));
}

TEST_F(Busquedas, AccountsInUseByNameOrRfc) {
    const QString nombre =
        valor(QStringLiteral("SELECT nomcuentacontable FROM vista_cuentas_contables WHERE idempresa = 1 "
                             "ORDER BY idcuentacontable LIMIT 1"))
            .toString();
    EXPECT_TRUE(f().ExisteCuentaPorNombre(QString(), nombre));
    // The extra letter shows that the name is compared whole and not as a prefix.
    EXPECT_FALSE(f().ExisteCuentaPorNombre(QString(), nombre + u'X'));
    const QVariant r =
        valor(QStringLiteral("SELECT rfc FROM vista_cuentas_contables WHERE idempresa = 1 AND "
                             "rfc <> '' ORDER BY idcuentacontable LIMIT 1"));
    // The demo accounts may carry no RFC at all, in which case there is nothing to find and the
    // positive check is left out.
    if (!r.isNull()) {
        EXPECT_TRUE(f().ExisteCuentaPorRFC(QStringLiteral("Proveedor"), r.toString()));
    }
    EXPECT_FALSE(f().ExisteCuentaPorRFC(QString(), QStringLiteral("NOEXISTE000")));
    // From company 2 the same account name is not in use, so the check is limited to the current
    // company.
    dbm().IDEmpresa = 2;
    EXPECT_FALSE(f().ExisteCuentaPorNombre(QString(), nombre));
}

TEST_F(Busquedas, AdvancesLeftToApply) {
    // A table takes the place of the view so that the balances, including the zero ones, are fixed
    // by the test.
    replaceRelation(QStringLiteral("vista_anticipos"),
                    QStringLiteral("CREATE TABLE vista_anticipos (idanticipo INTEGER, idproveedor INTEGER, "
                                   "idcliente INTEGER, tipoanticipo VARCHAR(20), saldoporaplicar BIGINT)"));
    // Id 11 is both a supplier with 5000 left and a customer with 0, so mixing the two id columns
    // would give a wrong answer. Row 4 has 12 in both columns but is of type 'Cliente', so asking
    // for supplier 12 must be false: the advance type has to match as well as the id.
    exec(
        QStringLiteral("INSERT INTO vista_anticipos VALUES (1, 10, 0, 'Proveedor', 0), "
                       "(2, 11, 0, 'Proveedor', 5000), (3, 0, 11, 'Cliente', 0), (4, 12, 12, 'Cliente', 100)"));
    EXPECT_FALSE(f().TieneSaldoAnticipos(QStringLiteral("Proveedor"), 10));  // all applied
    EXPECT_TRUE(f().TieneSaldoAnticipos(QStringLiteral("Proveedor"), 11));
    EXPECT_FALSE(f().TieneSaldoAnticipos(QStringLiteral("Cliente"), 11));
    EXPECT_FALSE(f().TieneSaldoAnticipos(QStringLiteral("Proveedor"), 12));  // only customer-type rows
    EXPECT_TRUE(f().TieneSaldoAnticipos(QStringLiteral("Cliente"), 12));
    // The kind is compared with case here, so "cliente" finds no balance even though customer 12
    // has 100 left.
    EXPECT_FALSE(f().TieneSaldoAnticipos(QStringLiteral("cliente"), 12));
}

}  // namespace
