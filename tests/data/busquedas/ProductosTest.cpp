// Product lookups by id, key, name, number, description and account.
#include "tests/data/busquedas/BusquedasFixture.h"

using qv::Currency;

namespace {

// Checks that products can be found by id, key, name, number with description, and account. Each
// test writes its own products with producto() and then queries them through f(), so the expected
// ids and accounts come from rows the test knows. SetUp must first pick an existing product key
// and unit, because the inserted rows refer to both. Lookups run for the company in
// dbm().IDEmpresa, which one test switches to 2 and back. A miss is expected to give 0 and emptied
// outputs, so several outputs start with a filler value that a call must overwrite.
class Productos : public qv::test::Busquedas {
protected:
    void SetUp() override {
        Busquedas::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the queries below would still run in a skipped test.
        if (IsSkipped()) return;
        // The lowest id of each catalogue is read instead of a fixed number, so the rows refer to
        // an entry that exists whatever ids the catalogue holds.
        prodServ_ = valor(QStringLiteral("SELECT MIN(idcatalogoprodserv) FROM \"cat claveprodserv\"")).toInt();
        unidad_ = valor(QStringLiteral("SELECT MIN(idcatclaveunidad) FROM \"cat claveunidad\"")).toInt();
    }
    // Inserts one product and returns its idproducto. The invoice side is fixed to 'Cliente',
    // which is why the lookups pass lado. The trailing defaults are positional: to give a client,
    // the account, esfijo and tipo must be given too.
    int producto(int empresa, int sucursal, const QString &clave, const QString &nombre, const QString &desc,
                 int num = 1, int cuenta = 0, int esfijo = 0, const QString &tipo = QStringLiteral("Bienes"),
                 int idCliente = 0) {
        return inserta(
            QStringLiteral("INSERT INTO productos (idempresa, idsucursal, numproducto, claveproducto, nomproducto, "
                           "descripcion, tipoproducto, tipofactura, idcuentacontable, idcliente, esfijo, "
                           "idcatalogoprodserv, idcatclaveunidad) "
                           "VALUES (:e, :s, :n, :c, :nom, :d, :t, 'Cliente', :cta, :cli, :fijo, :ps, :u)"),
            {{"e", empresa},
             {"s", sucursal},
             {"n", num},
             {"c", clave},
             {"nom", nombre},
             {"d", desc},
             {"t", tipo},
             {"cta", cuenta},
             {"cli", idCliente},
             {"fijo", esfijo},
             {"ps", prodServ_},
             {"u", unidad_}},
            QStringLiteral("productos"), QStringLiteral("idproducto"));
    }
    int prodServ_ = 0;
    int unidad_ = 0;
};

// These match what producto() stores by default. They act as filters: key K1, stored as Bienes, is
// not found when asked for as Servicios.
const QString bienes = QStringLiteral("Bienes");
const QString lado = QStringLiteral("Cliente");

TEST_F(Productos, AttributesById) {
    const int id = producto(1, 1, QStringLiteral("TÓN-1"), QStringLiteral("Tóner 'negro'"),
                            QStringLiteral("Cartucho de tóner"), 1, 555);
    // Prices are kept as whole ten-thousandths, so 1234500 is 123.45.
    exec(QStringLiteral("INSERT INTO \"productos precios\" (idproducto, preciobase) VALUES (:p, 1234500)"),
         {{"p", id}});
    QString t = QStringLiteral("previo");
    f().DescProductoPorID(id, t);
    EXPECT_EQ(t, QStringLiteral("Cartucho de tóner"));
    f().NomProductoPorID(id, t);
    EXPECT_EQ(t, QStringLiteral("Tóner 'negro'"));
    f().ClaveProductoPorID(id, t);
    EXPECT_EQ(t, QStringLiteral("TÓN-1"));
    EXPECT_EQ(f().IDCuentaProducto(id), 555);
    QString ps = QStringLiteral("x"), u = QStringLiteral("x"), d = QStringLiteral("x");
    f().ClavesSATProductoPorID(id, ps, u, d);
    // The expected key is read from the catalogue through prodServ_, so the check does not depend
    // on which entry SetUp picked.
    EXPECT_EQ(ps, valor(QStringLiteral("SELECT claveprodserv FROM \"cat claveprodserv\" WHERE idcatalogoprodserv = :i"),
                        {{"i", prodServ_}})
                      .toString());
    EXPECT_EQ(d, QStringLiteral("Cartucho de tóner"));

    // Both zero and an id without a row must count as a miss. In the first round ps, u and d still
    // hold the results of the call above, so an empty result shows they were cleared.
    for (int missing : {0, 99999}) {
        t = QStringLiteral("previo");
        f().DescProductoPorID(missing, t);
        EXPECT_EQ(t, QString());
        f().NomProductoPorID(missing, t);
        EXPECT_EQ(t, QString());
        f().ClavesSATProductoPorID(missing, ps, u, d);
        // The joined text is empty only if all three outputs are.
        EXPECT_EQ(ps + u + d, QString());
        EXPECT_EQ(f().IDCuentaProducto(missing), 0);
        EXPECT_EQ(f().IDCuentaLigadaProducto(missing), 0);
    }
    // The linked account lives in its own table: 777 comes from here, while the product's own
    // account stays 555.
    exec(QStringLiteral("INSERT INTO \"productos cuentas\" (idproducto, idcuentacontable) VALUES (:p, 777)"),
         {{"p", id}});
    EXPECT_EQ(f().IDCuentaLigadaProducto(id), 777);
}

// Four products differ in one respect each: own branch, another branch, fixed, another company.
// Their names, keys, numbers and accounts are all distinct, so a wrong match shows up as a wrong
// id.
TEST_F(Productos, ByNameKeyAccountAndNumber) {
    const int propio =
        producto(1, 1, QStringLiteral("K1"), QStringLiteral("Renta de equipo"), QStringLiteral("D1"), 5, 601);
    const int otraSucursal =
        producto(1, 2, QStringLiteral("K2"), QStringLiteral("Flete local"), QStringLiteral("D2"), 6, 602);
    // The final 1 marks the product as fixed. Its id is not kept because the lookups below must
    // not return it.
    producto(1, 1, QStringLiteral("KF"), QStringLiteral("Fijo"), QStringLiteral("DF"), 7, 603, 1);
    const int otraEmpresa = producto(2, 1, QStringLiteral("K3"), QStringLiteral("Otra"), QStringLiteral("D3"), 8, 604);

    // By name: the current branch only.
    EXPECT_EQ(f().IDProductoPorNombre(bienes, lado, QStringLiteral("Renta de equipo"), 0), propio);
    EXPECT_EQ(f().IDProductoPorNombre(bienes, lado, QStringLiteral("Flete local"), 0), 0);
    // The name is compared with its case: capitals alone make it a miss.
    EXPECT_EQ(f().IDProductoPorNombre(bienes, lado, QStringLiteral("RENTA DE EQUIPO"), 0), 0);
    // The last argument takes part in the match: the same name with 9 in place of 0 finds nothing.
    EXPECT_EQ(f().IDProductoPorNombre(bienes, lado, QStringLiteral("Renta de equipo"), 9), 0);
    // By key: any branch of the company; never a fixed product.
    EXPECT_EQ(f().IDProductoPorClave(bienes, lado, QStringLiteral("K2"), 0), otraSucursal);
    EXPECT_EQ(f().IDProductoPorClave(bienes, lado, QStringLiteral("KF"), 0), 0);
    EXPECT_EQ(f().IDProductoPorClave(bienes, lado, QStringLiteral("K3"), 0), 0);
    EXPECT_EQ(f().IDProductoPorClave(QStringLiteral("Servicios"), lado, QStringLiteral("K1"), 0), 0);
    EXPECT_EQ(f().IDProductoPorCuenta(bienes, lado, 601), propio);
    // Account 603 belongs to the fixed product, which is left out here as it is by key.
    EXPECT_EQ(f().IDProductoPorCuenta(bienes, lado, 603), 0);
    EXPECT_EQ(f().IDProductoPorNumDesc(bienes, lado, QStringLiteral("D1"), 5), propio);
    EXPECT_EQ(f().IDProductoPorNumDesc(bienes, lado, QStringLiteral("D1 "), 5), 0);  // not trimmed

    // By key alone: the company's own product, of any of its branches; a
    // key only another company holds finds nothing (its account is of the
    // other company's chart).
    int cta = -1, ps = -1, un = -1;
    Currency precio = Currency(-1);
    QString nomCta, cvePs, descPs, cveUn, nomUn;
    EXPECT_EQ(f().BuscaProductoPorClave(QStringLiteral("K3"), cta, nomCta, precio, ps, cvePs, descPs, un, cveUn, nomUn),
              0);
    // The variables started at -1, so zeros prove that a miss resets them.
    EXPECT_EQ(std::tuple(cta, ps, un, precio), std::tuple(0, 0, 0, Currency()));
    EXPECT_EQ(nomCta + cvePs + descPs + cveUn + nomUn, QString());
    // Company 2 now holds K1 as well, with account 605. The next lookup must still give company
    // 1's product and account 601.
    producto(2, 1, QStringLiteral("K1"), QStringLiteral("Otra"), QStringLiteral("D"), 9, 605);
    EXPECT_EQ(f().BuscaProductoPorClave(QStringLiteral("K1"), cta, nomCta, precio, ps, cvePs, descPs, un, cveUn, nomUn),
              propio);
    EXPECT_EQ(cta, 601);
    EXPECT_EQ(precio, Currency());  // no price registered
    // The base price as it is kept, to the ten-thousandth: 1,234.5678 is 12,345,678.
    exec(QStringLiteral("INSERT INTO \"productos precios\" (idproducto, preciobase) VALUES (:p, 12345678)"),
         {{"p", propio}});
    EXPECT_EQ(f().BuscaProductoPorClave(QStringLiteral("K1"), cta, nomCta, precio, ps, cvePs, descPs, un, cveUn, nomUn),
              propio);
    EXPECT_EQ(precio, Currency::fromString(QStringLiteral("1234.5678")));
    // 3.125 × 1,234.5678 = 3,858.024375, to cents 3,858.02.
    EXPECT_EQ((precio * Currency::fromString(QStringLiteral("3.125"))).rounded(2),
              Currency::fromString(QStringLiteral("3858.02")));
    EXPECT_EQ(ps, prodServ_);
    EXPECT_EQ(un, unidad_);
    EXPECT_FALSE(cvePs.isEmpty());
    // Seen from company 2 the results swap: K2, held only by company 1, is a miss, and K3 is
    // found.
    dbm().IDEmpresa = 2;
    EXPECT_EQ(f().BuscaProductoPorClave(QStringLiteral("K2"), cta, nomCta, precio, ps, cvePs, descPs, un, cveUn, nomUn),
              0);
    EXPECT_EQ(f().BuscaProductoPorClave(QStringLiteral("K3"), cta, nomCta, precio, ps, cvePs, descPs, un, cveUn, nomUn),
              otraEmpresa);
    EXPECT_EQ(cta, 604);
    dbm().IDEmpresa = 1;
    // The outputs still hold K3's data, such as account 604, so this miss must clear real values
    // and not just fillers.
    EXPECT_EQ(
        f().BuscaProductoPorClave(QStringLiteral("NADA"), cta, nomCta, precio, ps, cvePs, descPs, un, cveUn, nomUn), 0);
    EXPECT_EQ(std::tuple(cta, ps, un, precio), std::tuple(0, 0, 0, Currency()));
    EXPECT_EQ(nomCta + cvePs + descPs + cveUn + nomUn, QString());
}

// An id comes back only when exactly one product fits, and cantidad tells how many did. The
// description is used only once several products share the key.
TEST_F(Productos, KeyAndDescriptionTellAmbiguousProductsApart) {
    int cantidad = -1;
    EXPECT_EQ(f().IDProductoPorClaveDesc(bienes, lado, QStringLiteral("P"), {}, {}, {}, QStringLiteral("x"), cantidad),
              0);
    EXPECT_EQ(cantidad, 0);
    const int uno =
        producto(1, 1, QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("Azul"), 1, 0, 0, bienes, 3);
    // "otra" does not match "Azul", yet the product is found: a key with a single holder is not
    // checked against the description.
    EXPECT_EQ(
        f().IDProductoPorClaveDesc(bienes, lado, QStringLiteral("P"), {}, {}, {}, QStringLiteral("otra"), cantidad),
        uno);
    EXPECT_EQ(cantidad, 1);
    // Stored with spaces around it and still matched by "Rojo", so the stored description is
    // compared trimmed.
    const int dos = producto(1, 1, QStringLiteral("P"), QStringLiteral("B"), QStringLiteral(" Rojo "), 2);
    EXPECT_EQ(
        f().IDProductoPorClaveDesc(bienes, lado, QStringLiteral("P"), {}, {}, {}, QStringLiteral("Rojo"), cantidad),
        dos);
    EXPECT_EQ(cantidad, 1);
    EXPECT_EQ(
        f().IDProductoPorClaveDesc(bienes, lado, QStringLiteral("P"), {}, {}, {}, QStringLiteral("Verde"), cantidad),
        0);
    // Two products hold the key but neither fits, so the count is 0 and not 2: it counts matches
    // on the description.
    EXPECT_EQ(cantidad, 0);
    producto(1, 1, QStringLiteral("P"), QStringLiteral("C"), QStringLiteral("Rojo"), 3);
    EXPECT_EQ(
        f().IDProductoPorClaveDesc(bienes, lado, QStringLiteral("P"), {}, {}, {}, QStringLiteral("Rojo"), cantidad), 0);
    // " Rojo " and "Rojo" both fit now. No id is chosen between them, and the count of 2 tells
    // this apart from no match at all.
    EXPECT_EQ(cantidad, 2);
}

}  // namespace
