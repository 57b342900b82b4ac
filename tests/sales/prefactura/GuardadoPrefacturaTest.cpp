// The pre-invoice's save without its window (guardaPrefactura) on the demo
// firm: a new document under the number shown, the next one when another
// clerk took it, its folio following the number taken; three-decimal
// quantities stored as given; a stored one rewritten whole under its own
// number; a refused line leaves nothing of its document.
#include "documents/GuardadoPrefactura.h"
#include "tests/sales/prefactura/PrefacturaFixture.h"

#include <vector>

using namespace qv;

namespace {

// Saves pre-invoices through documents::guardaPrefactura and reads the stored rows back with SQL.
// linea builds a line from amounts given as text, cabecera adds the lines up and proposes a
// number, and the save takes both and returns id, number, folio and message. An id of 0 means the
// save was refused, with the reason in the message. The proposed number is read when the header is
// built, so the order of building headers and saving them decides which number is still free.
Currency cifraPf(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

// The builders only read the database, so nothing is stored until a test calls guardaPrefactura.
// Item, account and customer ids come from the base fixture.
class GuardadoPrefactura : public test::Prefactura {
protected:
    // Customer 2's concept at `precio` × `cantidad`, 16 % IVA, worked by hand
    // by the caller.
    documents::LineaPrefactura linea(int fila, const char *cantidad, const char *precio, const char *importe,
                                 const char *iva, const char *total) {
        documents::LineaPrefactura l;
        l.fila = fila;
        TfuncPrefacturas::PrefacturaDetalle &d = l.detalle;
        d.idProducto = consultoria;
        d.claveProducto = QStringLiteral("5");
        // The trailing spaces are deliberate: the first test expects the description to be stored
        // without them.
        d.descripcion = QStringLiteral("Servicio de consultoría   ");
        d.cantidad = cifraPf(cantidad);
        d.precioUnitario = cifraPf(precio);
        // One figure fills both amounts, as these lines have no discount between them. Nothing is
        // multiplied here, so the expected sums stay independent of the code under test.
        d.importe = d.subtotal = cifraPf(importe);
        d.porcentajeIVA = Currency(16);
        d.iva = cifraPf(iva);
        d.totalPagar = cifraPf(total);
        d.idCuentaContable = idCuenta;
        // Looked up by its SAT key because the row's id can differ between databases.
        d.idCatProdServ = int(uno(QStringLiteral("SELECT idcatalogoprodserv FROM \"cat claveprodserv\" WHERE "
                                                 "claveprodserv = '86121502'")));
        d.idCatClaveUnidad =
            int(uno(QStringLiteral("SELECT idcatclaveunidad FROM \"cat claveunidad\" WHERE claveunidad = 'E48'")));
        return l;
    }
    // Totals are the sums of the lines passed in, so the same lines must be given to the save. The
    // header starts without a document id, which makes the save create a new document unless the
    // caller sets one.
    documents::CabeceraPrefactura cabecera(const std::vector<documents::LineaPrefactura> &lineas) {
        documents::CabeceraPrefactura c;
        TfuncPrefacturas::Prefactura &p = c.datos;
        p.idCliente = c2;
        p.serie = QStringLiteral("PF");
        // A fixed date keeps the test independent of the day it runs.
        p.fecha = QDateTime(QDate(2026, 6, 15), QTime(10, 0));
        p.fechaVenc = p.fecha.addDays(30);
        for (const documents::LineaPrefactura &l : lineas) {
            p.subtotal += l.detalle.subtotal;
            p.iva += l.detalle.iva;
            p.totalPagar += l.detalle.totalPagar;
        }
        // Needs the series set above. Proposing reserves nothing: two headers built before either
        // is saved get the same number.
        c.numero = documents::numeroPropuestoPrefactura(p.tipoPrefactura, p.serie, 1);
        c.folioPropuesto = p.folio = QStringLiteral("PF") + QString::number(c.numero);
        return c;
    }
    // Adds one column over the document's lines. The column name is pasted into the SQL because a
    // bound parameter cannot name a column; the id is bound. The sum comes back as the raw integer
    // of Currency, so the comparison is exact.
    Currency importe(const char *columna, qint64 id) {
        return Currency::fromRaw(uno(QStringLiteral("SELECT SUM(%1) FROM \"prefacturas detalles\" WHERE "
                                                    "idprefactura = :v")
                                         .arg(QString::fromLatin1(columna)),
                                     id));
    }
};

TEST_F(GuardadoPrefactura, NumberedSavedRewrittenAndRefusedWhole) {
    // 3.125 × 1,000.00 = 3,125.00, IVA 500.00; 0.875 × 1,234.56 =
    // 1,080.24, IVA 172.8384 → 172.84: 4,205.24 + 672.84 = 4,878.08.
    const std::vector<documents::LineaPrefactura> dos{linea(1, "3.125", "1000", "3125.00", "500.00", "3625.00"),
                                                  linea(2, "0.875", "1234.56", "1080.24", "172.84", "1253.08")};
    // Built before the other document is saved, so it holds number 1 and will be out of date by
    // the time it is saved.
    documents::CabeceraPrefactura c = cabecera(dos);
    ASSERT_EQ(c.numero, 1);
    // Another clerk took number 1 meanwhile.
    documents::CabeceraPrefactura otra = cabecera({linea(1, "1", "1000", "1000.00", "160.00", "1160.00")});
    // Saved first, this one takes the 1 that both headers proposed.
    const documents::PrefacturaGuardada primera = documents::guardaPrefactura(otra, {linea(1, "1", "1000", "1000.00", "160.00",
                                                                                   "1160.00")});
    ASSERT_GT(primera.idPrefactura, 0) << primera.mensaje.toStdString();
    EXPECT_EQ(primera.numero, 1);
    // The header still says 1 and PF1; the save must move both to 2 and PF2 and report what it
    // used.
    const documents::PrefacturaGuardada r = documents::guardaPrefactura(c, dos);
    ASSERT_GT(r.idPrefactura, 0) << r.mensaje.toStdString();
    EXPECT_EQ(r.numero, 2);
    EXPECT_EQ(r.folio, QStringLiteral("PF2"));
    EXPECT_EQ(texto(QStringLiteral("SELECT folio FROM prefacturas WHERE idprefactura = :v"), r.idPrefactura),
              QStringLiteral("PF2"));
    EXPECT_EQ(uno(QStringLiteral("SELECT numlog FROM prefacturas WHERE idprefactura = :v"), r.idPrefactura), 4);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prefacturas detalles\" WHERE idprefactura = :v"),
                  r.idPrefactura),
              2);
    // 3.125 + 0.875 = 4.000; rounding either quantity to two decimals on the way in would show up
    // here.
    EXPECT_EQ(importe("cantidad", r.idPrefactura), cifraPf("4.000"));
    EXPECT_EQ(importe("subtotal", r.idPrefactura), cifraPf("4205.24"));
    EXPECT_EQ(importe("iva", r.idPrefactura), cifraPf("672.84"));
    EXPECT_EQ(importe("subtotalantret", r.idPrefactura), cifraPf("4878.08"));
    EXPECT_EQ(importe("totalpagar", r.idPrefactura), cifraPf("4878.08"));
    EXPECT_EQ(texto(QStringLiteral("SELECT descripcion FROM \"prefacturas detalles\" WHERE idprefactura = :v "
                                   "ORDER BY idprefacturadetalle"),
                    r.idPrefactura),
              QStringLiteral("Servicio de consultoría"));

    // Rewritten with its second line alone: its number kept, one line left.
    documents::CabeceraPrefactura m = cabecera({dos[1]});
    // The id turns the save into a rewrite. Number and folio must be put back as well, because
    // cabecera has just proposed fresh ones for a new document.
    m.idPrefactura = r.idPrefactura;
    m.numero = r.numero;
    m.datos.folio = r.folio;
    const documents::PrefacturaGuardada reescrita = documents::guardaPrefactura(m, {dos[1]});
    ASSERT_EQ(reescrita.idPrefactura, r.idPrefactura) << reescrita.mensaje.toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT numprefactura FROM prefacturas WHERE idprefactura = :v"), r.idPrefactura),
              2);
    // Had the old first line survived, the sum would be 3,625.00 + 1,253.08 = 4,878.08.
    EXPECT_EQ(importe("totalpagar", r.idPrefactura), cifraPf("1253.08"));
    // The header stores its own total, so it is checked apart from the sum of the lines.
    EXPECT_EQ(Currency::fromRaw(uno(QStringLiteral("SELECT totalpagar FROM prefacturas WHERE idprefactura = :v"),
                                    r.idPrefactura)),
              cifraPf("1253.08"));

    // A line without its sales subaccount: nothing of the new document.
    const qint64 antes = cuantas();
    std::vector<documents::LineaPrefactura> mala = dos;
    // The first line stays valid, so the refusal has to cover the good line too. The 2 in the
    // message is this line's fila.
    mala[1].detalle.idCuentaContable = 0;
    const documents::PrefacturaGuardada rehusada = documents::guardaPrefactura(cabecera(mala), mala);
    EXPECT_EQ(rehusada.idPrefactura, 0);
    EXPECT_EQ(rehusada.mensaje, QStringLiteral("No está seleccionada la subcuenta de ventas. Fila: 2. "));
    EXPECT_EQ(cuantas(), antes);
    // A refused save returns no id to search by, so the whole table is checked for lines whose
    // document does not exist.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prefacturas detalles\" d WHERE NOT EXISTS (SELECT 1 FROM "
                                 "prefacturas p WHERE p.idprefactura = d.idprefactura)")),
              0);
}

}  // namespace

namespace {

// The item's SAT keys follow the line on every save: written when the item
// holds others (it held the first save's, the second names other keys),
// left as they are when it holds the line's, and a key the catalogue does
// not have refuses the save whole even on an item that holds valid ones.
TEST_F(GuardadoPrefactura, ItemKeysFollowEachSave) {
    const auto claveDe = [this](const char *sql, const char *clave) {
        return int(uno(QString::fromLatin1(sql).arg(QString::fromLatin1(clave))));
    };
    const char *prodServ = "SELECT idcatalogoprodserv FROM \"cat claveprodserv\" WHERE claveprodserv = '%1'";
    const char *unidad = "SELECT idcatclaveunidad FROM \"cat claveunidad\" WHERE claveunidad = '%1'";
    // Queries the item on each call, so every comparison sees what the latest save left stored.
    const auto clavesDelProducto = [this] {
        return std::pair<qint64, qint64>{
            uno(QStringLiteral("SELECT idcatalogoprodserv FROM productos WHERE idproducto = :v"), consultoria),
            uno(QStringLiteral("SELECT idcatclaveunidad FROM productos WHERE idproducto = :v"), consultoria)};
    };
    // 2.500 × 1,000.00 = 2,500.00, IVA 400.00, total 2,900.00.
    std::vector<documents::LineaPrefactura> una{linea(1, "2.500", "1000", "2500.00", "400.00", "2900.00")};
    const int consultoriaKey = claveDe(prodServ, "86121502"), e48 = claveDe(unidad, "E48");
    const int mantenimiento = claveDe(prodServ, "84111506"), h87 = claveDe(unidad, "H87");
    // The keys have to exist in the catalogues, or the comparisons below would prove nothing.
    ASSERT_GT(consultoriaKey, 0);
    ASSERT_GT(mantenimiento, 0);
    ASSERT_GT(h87, 0);
    // Each save in this test builds a new header, so each creates a separate document with its own
    // number while the item stays the same.
    const documents::PrefacturaGuardada a = documents::guardaPrefactura(cabecera(una), una);
    ASSERT_GT(a.idPrefactura, 0) << a.mensaje.toStdString();
    EXPECT_EQ(clavesDelProducto(), (std::pair<qint64, qint64>{consultoriaKey, e48}));

    // Same item, both keys changed: the save must overwrite what the first one left on it.
    una[0].detalle.idCatProdServ = mantenimiento;
    una[0].detalle.idCatClaveUnidad = h87;
    const documents::PrefacturaGuardada b = documents::guardaPrefactura(cabecera(una), una);
    ASSERT_GT(b.idPrefactura, 0) << b.mensaje.toStdString();
    EXPECT_EQ(clavesDelProducto(), (std::pair<qint64, qint64>{mantenimiento, h87}));

    // Saved again unchanged, when the item already holds the line's keys.
    const documents::PrefacturaGuardada c = documents::guardaPrefactura(cabecera(una), una);
    ASSERT_GT(c.idPrefactura, 0) << c.mensaje.toStdString();
    EXPECT_EQ(clavesDelProducto(), (std::pair<qint64, qint64>{mantenimiento, h87}));

    const qint64 antes = cuantas();
    // Only the unit is replaced by an id the catalogue lacks; the product key stays valid, so one
    // unknown key is enough to refuse.
    una[0].detalle.idCatClaveUnidad = 999999999;
    const documents::PrefacturaGuardada mala = documents::guardaPrefactura(cabecera(una), una);
    EXPECT_EQ(mala.idPrefactura, 0);
    EXPECT_FALSE(mala.mensaje.isEmpty());
    EXPECT_EQ(cuantas(), antes);
    // The refusal must leave the item alone too, not just the documents: it still holds the keys
    // of the last accepted save.
    EXPECT_EQ(clavesDelProducto(), (std::pair<qint64, qint64>{mantenimiento, h87}));
}

}  // namespace
