// Customer master: creation with subaccount and RFC register row, the codes
// of a refused creation (nothing written), changes, payment data, locations,
// salesman links, starter customers and available credit.
#include "tests/data/maestros/MaestrosFixture.h"
#include "tests/support/LibrosCuadran.h"

#include "platform/db/StoredProc.h"
#include "platform/db/ValuePack.h"

#include <limits>

using qv::Currency;

namespace {

// Each test starts from the customer that `cliente` builds and changes only the fields it is
// about, so a refusal can be traced to that one change. The struct lives in memory until it is
// handed to `AltaClientes`, `ModClientes` or the block call.
class Clientes : public qv::test::MaestrosDb {
protected:
    // `nombre` goes into both `paterno` and `nomCliente`, and `idCliente` is left unset, since
    // creation returns the id. The helper queries the database for the currency, so the fixture
    // has to be ready before it is called.
    Tfunc::Cliente cliente(int numero, const QString &nombre, const QString &rfc) {
        Tfunc::Cliente c;
        c.numCliente = numero;
        // The key of the peso is looked up by its text, so the tests hold whatever id the row
        // received.
        c.idMoneda = int(uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Pesos'")));
        c.paterno = nombre;
        c.nomCliente = nombre;
        c.rfc = rfc;
        c.domicilio = QStringLiteral("REFORMA");
        c.codigoPostal = 6600;
        c.localidad = QStringLiteral("CUAUHTEMOC");
        c.estado = QStringLiteral("CDMX");
        c.pais = QStringLiteral("MÉXICO");
        c.tipoPersona = QStringLiteral("Moral");
        c.tipoCliente = QStringLiteral("Cliente");
        // `StarterCustomersAndAvailableCredit` computes its expected result from this limit: 10000
        // less a balance of 12500 gives -2500. Changing the amount here breaks that test.
        c.limiteCredito = Currency(10000);
        c.fechaRegistro = QDateTime(QDate(2024, 6, 15), QTime(10, 0));
        c.idEmpresa = 1;
        return c;
    }
};

// One struct is carried through creation, an accepted change, a refused change and another
// accepted one. The steps depend on that order, because each `ModClientes` sends the whole struct
// with whatever the earlier steps left in it.
TEST_F(Clientes, CreateWithSubaccountAndRfcThenChange) {
    Tfunc::Cliente c = cliente(901, QStringLiteral("COMERCIAL DEL GOLFO"), QStringLiteral("CGO010101AB1"));
    const int id = f().AltaClientes(c);
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    const qint64 idCuenta = uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :i"), {{"i", id}});
    ASSERT_GT(idCuenta, 0);
    // The catalogue is joined to itself: `s` is the customer's subaccount and `m` the account its
    // `idctamayor` points to. The fixed name is read from `m`, so this checks where the subaccount
    // hangs, not what it is called.
    EXPECT_EQ(texto(QStringLiteral("SELECT m.nomcuentafijo FROM \"catalogo cuentas contables\" s JOIN "
                                   "\"catalogo cuentas contables\" m ON m.idcuentacontable = s.idctamayor "
                                   "WHERE s.idcuentacontable = :c"),
                    {{"c", idCuenta}}),
              QStringLiteral("CLIENTES"));
    // A count of exactly 1 covers two failures at once: a link that was not written and one
    // written twice.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"cuentas contables entidades\" WHERE idcuentacontable = :c "
                                 "AND nomentidad = 'Cliente' AND identidad = :i"),
                  {{"c", idCuenta}, {"i", id}}),
              1);
    // The RFC row is reached through the key stored in the customer, not by searching for its
    // text, so a customer pointing at another RFC's row would fail here.
    const qint64 idrfc = uno(QStringLiteral("SELECT idrfc FROM clientes WHERE idcliente = :i"), {{"i", id}});
    EXPECT_EQ(texto(QStringLiteral("SELECT rfc FROM rfc WHERE idrfc = :r AND escliente = 1"), {{"r", idrfc}}),
              QStringLiteral("CGO010101AB1"));
    // The subaccount holding a customer cannot be deleted.
    EXPECT_EQ(f().EliminarCuentasContables(int(idCuenta)), -821);

    // The struct was filled before the id existed. `ModClientes` needs it to find the row that
    // creation wrote.
    c.idCliente = id;
    c.nomCliente = QStringLiteral("COMERCIAL DEL GOLFO SA");
    c.rfc = QStringLiteral("CGO010101AB2");
    c.email = QStringLiteral("ventas@example.mx");
    EXPECT_GT(f().ModClientes(c), 0) << f().MensajeError.toStdString();
    // `idCuenta` was read before the change, so this shows that the existing subaccount was
    // renamed along with the customer, not that another one was opened.
    EXPECT_EQ(texto(QStringLiteral("SELECT nomcuentacontable FROM \"catalogo cuentas contables\" "
                                   "WHERE idcuentacontable = :c"),
                    {{"c", idCuenta}}),
              QStringLiteral("COMERCIAL DEL GOLFO SA"));
    // The join follows the customer's current `idrfc`, so the check holds whether the change
    // rewrites the RFC row or points the customer to another one.
    EXPECT_EQ(texto(QStringLiteral("SELECT r.rfc FROM clientes c JOIN rfc r ON r.idrfc = c.idrfc WHERE c.idcliente = :i"),
                    {{"i", id}}),
              QStringLiteral("CGO010101AB2"));

    // Once an invoice names the customer, its name and RFC stay.
    exec(QStringLiteral("INSERT INTO facturas (idempresa, fechafactura, idcliente) VALUES (1, '2024-06-15', :c)"),
         {{"c", id}});
    // The name is the only field that differs from what is stored, so -149 can only be about the
    // name.
    c.nomCliente = QStringLiteral("OTRO NOMBRE");
    EXPECT_EQ(f().ModClientes(c), -149);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se pudo modificar el Cliente, hay documentos relacionados a él. "));
    // The stored name has to be put back first. With the other name still in the struct, the
    // telephone change would be refused with -149 as well. The pair of calls shows that an invoice
    // blocks the name but not the contact data.
    c.nomCliente = QStringLiteral("COMERCIAL DEL GOLFO SA");
    c.telefono1 = QStringLiteral("9931234567");
    EXPECT_GT(f().ModClientes(c), 0);
}

TEST_F(Clientes, RefusedCreationsWriteNothing) {
    // This customer supplies the number 902 and the name that the two duplicate cases below
    // collide with.
    ASSERT_GT(f().AltaClientes(cliente(902, QStringLiteral("FERRETERIA LA LLAVE"), QStringLiteral("FLL010101AB1"))),
              0);
    // The counts are taken after the valid creation. Taken before it, they would already be off by
    // that customer's own rows.
    const qint64 clientes = cuenta("clientes"), cuentas = cuenta("catalogo cuentas contables"), rfcs = cuenta("rfc");
    // Each entry holds a label, the call, the expected code and the expected `MensajeError`. Every
    // call breaks one rule and keeps the other values acceptable, because a customer with two
    // faults would make the result depend on the order in which the rules are checked.
    compruebaCasos({
        {"número 0", [&] { return f().AltaClientes(cliente(0, QStringLiteral("X"), QStringLiteral("XXX010101AB1"))); },
         -115, "El número de cliente debe ser mayor a 0 (cero). "},
        {"sin moneda",
         [&] {
             auto c = cliente(903, QStringLiteral("X"), QStringLiteral("XXX010101AB1"));
             c.idMoneda = 0;
             return f().AltaClientes(c);
         },
         -109, "Debe seleccionar el tipo de moneda. "},
        {"número repetido",
         [&] { return f().AltaClientes(cliente(902, QStringLiteral("OTRO"), QStringLiteral("OTR010101AB1"))); }, -113,
         "Ya existe un cliente registrado con ese número en el catálogo de cuentas. "},
        {"nombre repetido",
         [&] {
             // Number 904 and the RFC ending in AB9 are both new, so the name is the only thing
             // shared with customer 902.
             return f().AltaClientes(cliente(904, QStringLiteral("FERRETERIA LA LLAVE"), QStringLiteral("FLL010101AB9")));
         },
         -114, "Ya existe un cliente registrado con ese nombre en el catálogo de cuentas. "},
        {"remitente extranjero",
         [&] {
             // The refusal needs both fields: a Remitente who is not foreign is accepted in
             // `SendersAreNumberedWithoutAccount`.
             auto c = cliente(905, QStringLiteral("SHIPPER INC"), QStringLiteral("XEXX010101000"));
             c.tipoCliente = QStringLiteral("Remitente");
             c.tipoPersona = QStringLiteral("Extranjero");
             return f().AltaClientes(c);
         },
         -1, "No se puede dar de alta un Remitente o Destinatario Extranjero. "},
        {"empresa sin cuenta de mayor",
         [&] {
             auto c = cliente(906, QStringLiteral("SIN MAYOR"), QStringLiteral("SMA010101AB1"));
             // Number, name and RFC are all new here. Only the company changes, to one for which
             // no Clientes major account is expected, so the subaccount would have no parent.
             c.idEmpresa = 77;
             return f().AltaClientes(c);
         },
         -111, "No existe la cuenta de mayor Clientes. "},
    });
    // A creation writes to these three tables, so a refusal that came too late and left part of
    // its work behind would show in one of the counts even if its code were right.
    EXPECT_EQ(cuenta("clientes"), clientes);
    EXPECT_EQ(cuenta("catalogo cuentas contables"), cuentas);
    EXPECT_EQ(cuenta("rfc"), rfcs);
}

TEST_F(Clientes, SendersAreNumberedWithoutAccount) {
    // Number 0 is refused with -115 for a Cliente, but for a Remitente it is accepted and a number
    // is assigned.
    auto c = cliente(0, QStringLiteral("REMITENTE UNO"), QStringLiteral("RUN010101AB1"));
    c.tipoCliente = QStringLiteral("Remitente");
    const int a = f().AltaClientes(c);
    // Only `nomCliente` changes. `paterno` and the RFC stay those of the first sender, so two
    // senders sharing an RFC must be accepted too.
    c.nomCliente = QStringLiteral("REMITENTE DOS");
    const int b = f().AltaClientes(c);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    // The numbers are compared with each other and not with a constant: if the first sender got 7,
    // the second must get 8. Senders already in the database therefore do not affect the result.
    EXPECT_EQ(uno(QStringLiteral("SELECT numcliente FROM clientes WHERE idcliente = :b"), {{"b", b}}),
              uno(QStringLiteral("SELECT numcliente FROM clientes WHERE idcliente = :a"), {{"a", a}}) + 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :a"), {{"a", a}}), 0);
}

TEST_F(Clientes, PaymentDataAccountsLocationsAndSalesman) {
    const int id = f().AltaClientes(cliente(907, QStringLiteral("ABARROTES SOL"), QStringLiteral("ASO010101AB1")));
    ASSERT_GT(id, 0);
    EXPECT_GT(f().AltaClientesMetodoPago(id, QStringLiteral("PUE"), QStringLiteral("1234"), 3, 3, 0, QString()), 0);
    // The second call for the same customer overwrites the first. The count below stays at 1 and
    // the account read back is 9999, not 1234.
    EXPECT_GT(f().AltaClientesMetodoPago(id, QStringLiteral("PPD"), QStringLiteral("9999"), 3, 3, 0, QString()), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"clientes metodo pago\" WHERE idcliente = :i"), {{"i", id}}),
              1);
    EXPECT_EQ(texto(QStringLiteral("SELECT numctapago FROM \"clientes metodo pago\" WHERE idcliente = :i"), {{"i", id}}),
              QStringLiteral("9999"));
    // A customer that does not exist takes no payment data, and the others'
    // rows stay as they were.
    const qint64 filasAntes = uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"clientes metodo pago\""));
    // Any result of 0 or less counts as a refusal; no particular code is fixed for this case.
    EXPECT_LE(f().AltaClientesMetodoPago(999999, QStringLiteral("PUE"), QStringLiteral("1"), 3, 3, 0, QString()), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"clientes metodo pago\"")), filasAntes);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"clientes metodo pago\" WHERE idcliente = 999999")), 0);
    // Both functions share the code and the text. In the second case a bank name is given but the
    // account number is empty, so a name alone is not enough.
    compruebaCasos({
        {"sin método ni cuenta", [&] { return f().AltaClientesMetodoPago(id, {}, {}, 0, 0, 0, {}); }, -110,
         "Debe capturar el método de pago y/o número de cta de pago. "},
        {"cuenta vacía", [&] { return f().AltaClientesCtaBanco(id, {}, {}, QStringLiteral("BANCO"), {}, 0, {}); },
         -110, "Debe capturar el método de pago y/o número de cta de pago. "},
    });
    const int cta = f().AltaClientesCtaBanco(id, QStringLiteral("BNM840515VB1"), QStringLiteral("BANAMEX"),
                                             QStringLiteral("BANAMEX"), QStringLiteral("0123456789"), 2, QString());
    ASSERT_GT(cta, 0);
    // The same account again is the same record.
    EXPECT_EQ(f().AltaClientesCtaBanco(id, QStringLiteral("BNM840515VB1"), QStringLiteral("BANAMEX"),
                                       QStringLiteral("BANAMEX"), QStringLiteral("0123456789"), 2, QString()),
              cta);

    // The same struct serves every location call below, so a field set for one call is still set
    // in the next.
    Tfunc::ClienteUbicacion u;
    u.idCliente = id;
    u.tipoUbicacion = QStringLiteral("Origen");
    u.calle = QStringLiteral("CARRETERA 180");
    u.codigoPostal = QStringLiteral("86000");
    EXPECT_GT(f().AltaClienteUbicacion(u), 0);
    // The location number is still unset, so an identical call adds a second location, numbered 2.
    // This differs from the bank account above, where repeating the data returns the existing
    // record.
    EXPECT_GT(f().AltaClienteUbicacion(u), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT MAX(numubicacion) AS n FROM \"clientes ubicaciones\" WHERE idcliente = :i"),
                  {{"i", id}}),
              2);
    // With a number that already exists, the call works on that location instead of adding one, so
    // the count stays at 2.
    u.numUbicacion = 1;
    u.calle = QStringLiteral("CARRETERA 186");
    EXPECT_GT(f().AltaClienteUbicacion(u), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"clientes ubicaciones\" WHERE idcliente = :i"), {{"i", id}}),
              2);
    u.idCliente = 999999;
    EXPECT_EQ(f().AltaClienteUbicacion(u), -10002);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se pudo registrar la ubicacion del cliente. "));

    // The demo salesman number 1 serves the customer; a second link replaces the first.
    EXPECT_GT(f().AltaClienteVendedor(907, 1), 0);
    // The first argument is the customer number 907, not the id that the query below uses.
    EXPECT_GT(f().AltaClienteVendedor(907, 1), 0);
    // Only active links are counted, so the replaced link may remain as an inactive row without
    // failing the test.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"clientes vendedores\" WHERE idcliente = :i AND activo = 1"),
                  {{"i", id}}),
              1);
    EXPECT_EQ(f().AltaClienteVendedor(0, 1), -115);
    EXPECT_EQ(f().MensajeError, QStringLiteral("El número debe ser mayor a 0 (cero). "));
}

// Customers whose values differ where a packing could lose something (texts
// with accents and emoji, empty and null ones, the largest amounts, the
// moment of registration) are stored by the block as one call each stores
// them, with their RFC rows; a block package cut at any byte is refused
// and writes nothing.
TEST_F(Clientes, BlockStoresEachValueAsTheSingleCall) {
    // As a raw amount this exposes any detour through floating point: a double cannot hold 2^63 -
    // 1 and would round it to 2^63.
    const qint64 maximo = std::numeric_limits<qint64>::max();
    // The optional texts are `QString` because a null one and an empty one must stay distinct,
    // which the expected rows depend on.
    struct Caso {
        const char *nombre, *rfc;
        QString materno, email, telefono;
        Currency limite;
        QDateTime registro;
    };
    // Across the three cases `materno`, `email` and `telefono` are each null once, empty once and
    // filled once. The dates cover a leap day at its last second, one second past midnight and no
    // date at all.
    const Caso casos[] = {
        {"ÑANDÚ Y CÍA 🧾", "NYC010101AB1", QString(), QStringLiteral(""), QStringLiteral("993 «uno»"),
         Currency::fromRaw(maximo), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))},
        {"中文 COMERCIAL", "CCO010101AB1", QStringLiteral(""), QString(), QString(), Currency::fromRaw(1),
         QDateTime(QDate(2024, 6, 15), QTime(0, 0, 1))},
        {"  ESPACIOS  ", "ESP010101AB1", QStringLiteral("López"), QStringLiteral("a@b.mx"), QStringLiteral(""),
         Currency::fromString(QStringLiteral("99999999999.9999")), QDateTime()},
    };
    // Builds the same customers for either path. The suffix keeps the names apart, since a
    // repeated name is refused with -114.
    const auto lote = [&](int desde, const char *sufijo) {
        std::vector<Tfunc::Cliente> r;
        for (const Caso &k : casos) {
            // The size is read before the customer is added, so the numbers run 940, 941, 942 from
            // a start of 940.
            Tfunc::Cliente c = cliente(desde + int(r.size()), QString::fromUtf8(k.nombre) + QString::fromUtf8(sufijo),
                                       QString::fromLatin1(k.rfc));
            c.materno = k.materno;
            c.email = k.email;
            c.telefono1 = k.telefono;
            c.limiteCredito = k.limite;
            c.fechaRegistro = k.registro;
            r.push_back(c);
        }
        return r;
    };
    // A customer's row with its RFC's, every column but those that name it.
    const auto fila = [&](int numero) {
        // `c.*` brings in columns added to the table later without touching the test. The aliases
        // keep the RFC table's columns apart from the customer's, and `rfcfila` must go on
        // starting with "rfc", because the comparison below finds it by that prefix.
        qv::db::Query q(business(), QStringLiteral("SELECT c.*, r.rfc AS rfcfila, r.tipopersona AS personafila, "
                                                   "r.escliente AS clientefila FROM clientes c JOIN rfc r ON "
                                                   "r.idrfc = c.idrfc WHERE c.numcliente = :n AND c.idempresa = 1"));
        q.bind(QStringLiteral("n"), numero);
        q.open();
        QStringList l;
        // An empty list means that no row was found, which also happens when the customer has no
        // RFC row, because the join is an inner one.
        if (q.eof()) return l;
        // The columns skipped are keys, the number, the names and others that may differ between
        // two customers. NULL is spelled out, so `email=<NULL>` and `email=` do not compare as
        // equal.
        for (const QString &n : q.fieldNames())
            if (n != u"idcliente" && n != u"numcliente" && n != u"nomcliente" && n != u"paterno" &&
                n != u"idcuentacontable" && n != u"idrfc" && n != u"fechacreado" && n != u"busqueda")
                l << n + u'=' + (q.field(n).isNull() ? QStringLiteral("<NULL>") : q.field(n).asString());
        return l;
    };
    for (const Tfunc::Cliente &c : lote(940, "")) ASSERT_GT(f().AltaClientes(c), 0) << f().MensajeError.toStdString();
    // The block's own RFCs, so that it makes their rows as the single calls did.
    std::vector<Tfunc::Cliente> bloque = lote(950, " B");
    // Only the first letter changes: NYC010101AB1 becomes XYC010101AB1.
    for (Tfunc::Cliente &c : bloque) c.rfc.replace(0, 1, u'X');
    int rechazado = -1;
    // The block returns how many customers it stored, not an id.
    ASSERT_EQ(f().AltaClientesBloque(bloque, &rechazado), int(std::size(casos))) << f().MensajeError.toStdString();
    for (int i = 0; i < int(std::size(casos)); ++i) {
        SCOPED_TRACE(i);
        const QStringList solo = fila(940 + i);
        QStringList delBloque = fila(950 + i);
        ASSERT_FALSE(solo.isEmpty());
        // Undoes the letter change before comparing: `rfcfila=XYC010101AB1` goes back to
        // `rfcfila=NYC010101AB1`. Any other difference in those columns remains and fails the
        // comparison.
        for (QString &c : delBloque)
            if (c.startsWith(QLatin1String("rfc")))
                c.replace(c.indexOf(u'=') + 1, 1, QString::fromLatin1(casos[i].rfc).left(1));
        // Must stop the test when the sizes differ, because the loop below indexes both lists by
        // the same position.
        ASSERT_EQ(delBloque.size(), solo.size());
        for (qsizetype k = 0; k < solo.size(); ++k) EXPECT_EQ(delBloque[k], solo[k]);
    }
    // `fila` leaves the name out, so the accents, the emoji and the suffix are checked here.
    EXPECT_EQ(texto(QStringLiteral("SELECT nomcliente FROM clientes WHERE numcliente = 950 AND idempresa = 1")),
              QStringLiteral("ÑANDÚ Y CÍA 🧾 B"));

    // The package cut anywhere: refused, nothing written.
    qv::db::PackWriter w;
    // A package is the number of customers, then the parameter names, then the values in the order
    // of the names.
    w.count(1);
    w.strings({QStringLiteral("pnumcliente")});
    w.list({qint64(960)});
    const QByteArray entero = w.bytes();
    const qint64 antes = cuenta("clientes"), cuentas = cuenta("catalogo cuentas contables");
    // Runs from an empty package to one that lacks only its last byte; the complete one is not
    // sent.
    for (qsizetype corte = 0; corte < entero.size(); ++corte) {
        SCOPED_TRACE(corte);
        // The procedure is called directly because `AltaClientesBloque` takes customers, not
        // bytes. A new object for each cut carries no parameters over from the previous one.
        qv::db::StoredProc sp(business(), QStringLiteral("stpAltaClientesBloque;1"));
        sp.setParam(QStringLiteral("pClientes"), QVariant(entero.left(corte)));
        sp.execute();
        EXPECT_LT(sp.returnValue(), 0);
    }
    EXPECT_EQ(cuenta("clientes"), antes);
    EXPECT_EQ(cuenta("catalogo cuentas contables"), cuentas);
}

// A call that leaves out the foreign tax id (an optional value after the
// user) stores the empty text the column takes, alone or in a block, on
// both engines (the column refuses NULL).
TEST_F(Clientes, ACallWithoutTheForeignTaxIdStoresItEmpty) {
    const qint64 pesos = uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Pesos'"));
    // Both paths take their values from here, so they leave out the same parameter and differ only
    // in number, name and RFC.
    const auto valores = [&](int numero, const char *nombre, const char *rfc) {
        return std::vector<std::pair<QString, QVariant>>{
            {QStringLiteral("pNumCliente"), numero},
            {QStringLiteral("pIDMoneda"), pesos},
            {QStringLiteral("pPaterno"), QString::fromLatin1(nombre)},
            {QStringLiteral("pNomCliente"), QString::fromLatin1(nombre)},
            {QStringLiteral("pRFC"), QString::fromLatin1(rfc)},
            {QStringLiteral("pTipoPersona"), QStringLiteral("Moral")},
            {QStringLiteral("pTipoCliente"), QStringLiteral("Cliente")},
            {QStringLiteral("pFechaRegistro"), QDateTime(QDate(2024, 6, 15), QTime(10, 0))},
            {QStringLiteral("pIDEmpresa"), 1},
            {QStringLiteral("pUsuario"), QStringLiteral("prueba")}};
    };
    {
        qv::db::StoredProc sp(business(), QStringLiteral("stpAltaClientes;1"));
        for (const auto &[n, v] : valores(970, "SIN REGISTRO UNO", "SRU010101AB1")) sp.setParam(n, v);
        sp.execute();
        ASSERT_GT(sp.returnValue(), 0);
    }
    {
        qv::db::PackWriter w;
        w.count(1);
        QStringList nombres;
        QVariantList fila;
        for (const auto &[n, v] : valores(971, "SIN REGISTRO DOS", "SRD010101AB1")) {
            // Names and values are appended together, so position n in one list belongs to
            // position n in the other. The names go into the package in lower case, as in the cut
            // package above.
            nombres << n.toLower();
            fila << v;
        }
        w.strings(nombres);
        w.list(fila);
        qv::db::StoredProc sp(business(), QStringLiteral("stpAltaClientesBloque;1"));
        sp.setParam(QStringLiteral("pClientes"), QVariant(w.bytes()));
        sp.execute();
        // The block answers with a count, here 1, where the single call above answers with a
        // positive result.
        ASSERT_EQ(sp.returnValue(), 1);
    }
    // In SQL a NULL does not satisfy `= ''`, so a count of 2 means that both rows exist and hold
    // the empty text.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE numcliente IN (970, 971) AND idempresa = 1 "
                                 "AND numregidtrib = ''")),
              2);
}

TEST_F(Clientes, StarterCustomersAndAvailableCredit) {
    // Stands before any write, with its reason as text: the invoice further down is inserted
    // straight into `facturas`.
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int pesos = int(uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Pesos'")));
    // Company 1 already has customers 1 and 2: nothing is added.
    const qint64 antes = cuenta("clientes");
    // Having nothing to add still counts as success, so the result is positive while the number of
    // customers does not change.
    EXPECT_GT(f().AltaClientesInicio(pesos, QStringLiteral("VILLAHERMOSA"), QStringLiteral("TABASCO"),
                                     QStringLiteral("MÉXICO"), QDateTime(QDate(2024, 6, 15), QTime()), 1, 0,
                                     QStringLiteral("prueba")),
              0);
    EXPECT_EQ(cuenta("clientes"), antes);
    EXPECT_EQ(f().AltaClientesInicio(0, QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X"),
                                     QDateTime(QDate(2024, 6, 15), QTime()), 1, 0, QStringLiteral("prueba")),
              -109);

    const int id = f().AltaClientes(cliente(908, QStringLiteral("CREDITO LIMITADO"), QStringLiteral("CLI010101AB1")));
    ASSERT_GT(id, 0);
    // The balance is bound as the raw integer of the `Currency`, the form in which the amount
    // columns are compared elsewhere in these tests.
    exec(QStringLiteral("INSERT INTO facturas (idempresa, fechafactura, idcliente, saldoapagar) "
                        "VALUES (1, '2024-06-15', :c, :s)"),
         {{"c", id}, {"s", QVariant(qint64(Currency(12500).raw()))}});
    // 10000 of limit less 12500 owed leaves -2500: credit that is overdrawn is reported as
    // negative, not cut off at zero.
    EXPECT_EQ(f().CreditoDisponibleCliente(id), Currency(-2500));
    // An unknown customer yields zero, so a caller cannot tell it from one whose credit is exactly
    // used up.
    EXPECT_EQ(f().CreditoDisponibleCliente(999999), Currency());
}

}  // namespace
