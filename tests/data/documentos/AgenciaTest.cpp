// Travel-agency purchases: the header and its numbering, the document links,
// the three postings (balanced, on the chosen accounts, nothing left by a
// refusal), the deletions, the two lookups and the comparison-file rows.
#include "data/TfuncAgencia.h"
#include "data/Tqry.h"
#include "tests/data/documentos/DocumentosFixture.h"
#include "tests/support/LibrosCuadran.h"

#include <functional>
#include <map>

namespace {

using qv::Currency;
using qv::test::money;

// Each call in the tests builds its own TfuncAgencia over the shared object f(), so nothing is
// kept between calls except the database rows and the MensajeError that f() holds.
class Agencia : public qv::test::DocumentosDb {
protected:
    // The base fixture opens first because scalar and exec below need its database. A skip raised
    // in the base SetUp returns only from that function, so IsSkipped has to be asked here too.
    void SetUp() override {
        DocumentosDb::SetUp();
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        // qry is a plain pointer that lives outside the fixture; qry_ keeps the ownership and has
        // to outlive every use of it.
        qry = qry_.get();
        // The lowest id keeps the choice the same from run to run. The supplier must have an
        // account of its own, because the posting tests look for their credit lines on it.
        proveedor_ = int(scalar(QStringLiteral("SELECT MIN(idproveedor) FROM proveedores WHERE idempresa = 1 "
                                               "AND idcuentacontable > 0")));
        // A fatal failure in SetUp keeps the test body from running, while TearDown still runs and
        // finds whatever was set so far.
        ASSERT_GT(proveedor_, 0);
        cuentaProv_ = scalar(QStringLiteral("SELECT idcuentacontable FROM proveedores WHERE idproveedor = :p"),
                             {{"p", proveedor_}});
        // The agency's purchases account, as an agency's chart has it.
        exec(QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, numnivel, "
                            "posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, "
                            "idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, usuario) "
                            "VALUES (1, 1, 1, 90, 590, '590', 'COMPRAS BOLETOS', 'COMPRAS BOLETOS', 'Deudora', "
                            "'Resultados', 0, 0, 0, 1, 0, 'ADMIN')"));
        // The key of the row just inserted is read back by its fixed name, the same name that the
        // cheque test later changes to make the account unfindable.
        compras_ = scalar(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
                                         "WHERE idempresa = 1 AND nomcuentafijo = 'COMPRAS BOLETOS'"));
    }
    // The shared pointer is cleared before its object is freed, so it never points at a dead Tqry,
    // and both go before the base closes. This also runs after a skip or a failed SetUp, when qry_
    // may still be empty; resetting it then does nothing.
    void TearDown() override {
        qry = nullptr;
        qry_.reset();
        DocumentosDb::TearDown();
    }

    // A consistent header: 1,000 plus 16 % IVA of 160 makes 1,160. These amounts are stored with
    // the purchase, but the postings take theirs from the linked invoices: the balance test uses
    // this same header and expects 1,500 on the purchases account.
    TfuncAgencia::Compra compra(const QString &serie = QStringLiteral("AG")) {
        TfuncAgencia::Compra c;
        c.idEmpresa = 1;
        c.idSucursal = 1;
        c.serie = serie;
        c.idProveedor = proveedor_;
        c.idCliente = cliente_;
        c.subtotal = money("1000");
        c.iva = money("160");
        c.totalPagar = money("1160");
        c.porcentajeIVA = money("16");
        c.idMoneda = 1;
        return c;
    }
    // A supplier invoice of the agency's supplier with its amounts.
    int facturaProv(const char *subtotal, const char *iva, const char *retIVA = "0", const char *retISR = "0") {
        // What the supplier is owed, net of withholdings. For 500, 80, 53.33 and 50 it gives
        // 580.00 - 103.33 = 476.67.
        const Currency total = money(subtotal) + money(iva) - money(retIVA) - money(retISR);
        // The temporary byte array lives until the end of this full expression, so the pointer
        // from constData is valid for the whole call but must not be kept after it.
        const int id = factura(total.toString().toLatin1().constData(), QStringLiteral("Proveedor"));
        // The shared helper sets only the total, so the pieces are written directly. They are
        // bound as raw(), the form the tests also compare with when they read an amount back
        // through scalar. With idcuentacontable at 0 the invoice names no account, and the one
        // expected in the postings is the supplier's.
        exec(QStringLiteral("UPDATE facturas SET idproveedor = :p, subtotal = :s, iva = :i, retiva = :ri, retisr = :rs, "
                            "idcuentacontable = 0 WHERE idfactura = :f"),
             {{"p", proveedor_},
              {"s", QVariant::fromValue(money(subtotal).raw())},
              {"i", QVariant::fromValue(money(iva).raw())},
              {"ri", QVariant::fromValue(money(retIVA).raw())},
              {"rs", QVariant::fromValue(money(retISR).raw())},
              {"f", id}});
        return id;
    }
    // Cargo and abono totals of each account a movement hit: "cuenta:cargos/abonos".
    std::map<qint64, std::pair<Currency, Currency>> lineas(const QString &where, std::initializer_list<std::pair<const char *, QVariant>> v) {
        std::map<qint64, std::pair<Currency, Currency>> out;
        // The condition is joined in as text, so it should hold only fixed SQL with named
        // parameters; the values go through v.
        qv::db::Query q(business(), QStringLiteral("SELECT idcuentacontable, tipomovimiento, importe FROM contabilidad WHERE ") + where);
        for (const auto &[n, x] : v) q.bind(QString::fromLatin1(n), x);
        for (q.open(); !q.eof(); q.next()) {
            // Indexing creates the account's pair on first sight and adds to it afterwards, so
            // several lines on one account are summed. Whatever is not a Cargo counts as an abono.
            auto &p = out[q.field(QStringLiteral("idcuentacontable")).asInt64()];
            (q.field(QStringLiteral("tipomovimiento")).asString() == QStringLiteral("Cargo") ? p.first : p.second) +=
                q.field(QStringLiteral("importe")).asCurrency();
        }
        return out;
    }
    // Postings go to a detail account when the major account has one. The query takes the lowest
    // detail account under the major with this fixed name; the LEFT JOIN keeps the major when it
    // has none, and COALESCE then falls back to the major itself.
    qint64 cuentaFija(const char *nombre) {
        return scalar(QStringLiteral("SELECT COALESCE(MIN(s.idcuentacontable), MIN(m.idcuentacontable)) FROM "
                                     "\"catalogo cuentas contables\" m LEFT JOIN \"catalogo cuentas contables\" s "
                                     "ON s.idctamayor = m.idcuentacontable AND s.esctamayor = 0 AND s.esctatitulo = 0 "
                                     "WHERE m.idempresa = 1 AND m.esctamayor = 1 AND m.nomcuentafijo = :n"),
                      {{"n", QString::fromLatin1(nombre)}});
    }
    // Counts the whole table with no filter, so a stray line is noticed whatever document or
    // movement it was written under.
    qint64 lineasConta() { return scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad")); }
    // The next free number, 1 on an empty table. It reserves nothing: two calls with no posting
    // between them return the same number, so take one just before the posting that uses it.
    int nuevoMovimiento() { return int(scalar(QStringLiteral("SELECT COALESCE(MAX(nummovimiento), 0) + 1 FROM contabilidad"))); }

    // A row of a code table: what the call returns and the text it leaves.
    struct Caso {
        const char *nombre;
        // Held as a callable so that revisa can count the lines before the call happens.
        std::function<int()> llamada;
        // Positive is an id or a success, zero or below a refusal; revisa decides by this sign
        // whether the ledger must stay unchanged.
        int codigo;
        // Compared in full, trailing space included.
        const char *mensaje;
    };
    // The rows run in order against the same database, so one row may depend on what an earlier
    // one left. The message is read straight after its call, before another call on f() can
    // replace it.
    void revisa(std::initializer_list<Caso> casos) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nombre);
            const qint64 antes = lineasConta();
            EXPECT_EQ(c.llamada(), c.codigo);
            EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.mensaje));
            // Accepted calls are exempt, since a success may well add lines.
            if (c.codigo <= 0) {
                EXPECT_EQ(lineasConta(), antes) << "un rechazo no deja movimientos";
            }
        }
    }
    // idcompra is the row's key; numcompra is the folio that runs within a series. The two are not
    // interchangeable.
    qint64 numCompra(int id) {
        return scalar(QStringLiteral("SELECT numcompra FROM compras WHERE idcompra = :c"), {{"c", id}});
    }

    // Owner of the object the shared qry pointer refers to.
    std::unique_ptr<Tqry> qry_;
    int proveedor_ = 0;
    // Ids of the supplier's account and of the COMPRAS BOLETOS account, the two that most posting
    // checks look at.
    qint64 cuentaProv_ = 0, compras_ = 0;
};

// This text and the next differ only in the final space. The link and deletion calls leave the
// first, the posting call the second, and the comparison is exact, so they cannot be merged into
// one constant.
const char *const SinDetalle = "Error desconocido. No se registró el detalle de la compra. ";
const char *const SinConta = "Error desconocido. No se registró el detalle de la compra.";

TEST_F(Agencia, PurchaseNumbersAndLinks) {
    // A folio of 0 asks for the next number of the series; any other value is taken as the folio
    // wanted and is refused when the series already has it.
    const int a = TfuncAgencia(f()).AltaCompras(0, compra());
    ASSERT_GT(a, 0) << f().MensajeError.toStdString();
    const int b = TfuncAgencia(f()).AltaCompras(0, compra());
    const int otraSerie = TfuncAgencia(f()).AltaCompras(0, compra(QStringLiteral("ZZ")));
    EXPECT_EQ(numCompra(b), numCompra(a) + 1);
    // ZZ starts at 1 although two AG purchases were just made, so the count belongs to the series
    // and not to the table.
    EXPECT_EQ(numCompra(otraSerie), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT totalpagar FROM compras WHERE idcompra = :c"), {{"c", a}}), money("1160").raw());
    EXPECT_EQ(scalar(QStringLiteral("SELECT idcliente FROM compras WHERE idcompra = :c"), {{"c", a}}), cliente_);

    const int fac = facturaProv("100", "16");
    const int rec = f().AltaRecibos(recibo("50"));
    ASSERT_GT(rec, 0);
    const int linea = TfuncAgencia(f()).AltaComprasDet(a, fac, QStringLiteral("Factura"));
    ASSERT_GT(linea, 0) << f().MensajeError.toStdString();
    // Linking the same invoice to its own purchase again returns the existing line's id, yet
    // leaves the generic error text. The row before left a different text, so this call sets it
    // itself: callers must go by the returned code, not the message. The receipt in the last two
    // rows belongs to no purchase, so they cannot be refused for being already assigned.
    revisa({
        {"número ya usado en la serie", [&] { return TfuncAgencia(f()).AltaCompras(int(numCompra(a)), compra()); },
         -270, "Ya existe una compra registrada con ese folio. "},
        {"la misma factura otra vez en su compra",
         [&] { return TfuncAgencia(f()).AltaComprasDet(a, fac, QStringLiteral("Factura")); }, linea, SinDetalle},
        {"la factura en otra compra",
         [&] { return TfuncAgencia(f()).AltaComprasDet(b, fac, QStringLiteral("Factura")); }, -101,
         "El documento seleccionado ya está asignado a otra compra. "},
        {"un tipo de documento desconocido",
         [&] { return TfuncAgencia(f()).AltaComprasDet(b, rec, QStringLiteral("Nota")); }, -102, SinDetalle},
        {"una compra que no existe",
         [&] { return TfuncAgencia(f()).AltaComprasDet(999999, rec, QStringLiteral("Recibo")); }, -103, SinDetalle},
    });
    // The same id under another type is another document.
    EXPECT_GT(TfuncAgencia(f()).AltaComprasDet(b, fac, QStringLiteral("Cotizacion")), 0);
}

TEST_F(Agencia, PurchasePostingBalancesOnTheChosenAccounts) {
    qv::test::librosRotosAProposito("escribe a mano importes de cuatro decimales para lo que prueba");
    const int c = TfuncAgencia(f()).AltaCompras(0, compra());
    const int f1 = facturaProv("1000", "160");
    // Fees of 500.00: IVA withheld two thirds of the 80.00 IVA, 53.33 to the
    // cent as the CFDI states it, and ISR 10 % = 50.00.
    const int f2 = facturaProv("500", "80", "53.33", "50");
    ASSERT_GT(TfuncAgencia(f()).AltaComprasDet(c, f1, QStringLiteral("Factura")), 0);
    ASSERT_GT(TfuncAgencia(f()).AltaComprasDet(c, f2, QStringLiteral("Factura")), 0);
    // A purchase with a header and no links, to show that it is refused with the same code as no
    // purchase at all.
    const int vacia = TfuncAgencia(f()).AltaCompras(0, compra());
    revisa({
        {"sin documento", [&] { return TfuncAgencia(f()).AltaComprasConta(0, 0, nuevoMovimiento()); }, -101,
         "Debe seleccionar un documento, para aplicar la contabilidad. "},
        {"una compra sin facturas", [&] { return TfuncAgencia(f()).AltaComprasConta(vacia, 0, nuevoMovimiento()); },
         -101, "Debe seleccionar un documento, para aplicar la contabilidad. "},
        {"sin movimiento", [&] { return TfuncAgencia(f()).AltaComprasConta(c, 0, 0); }, -102,
         "Debe seleccionar el numero de movimiento para la contabilidad. "},
    });
    const int mov = nuevoMovimiento();
    // An invoice id of 0 posts every invoice of the purchase in a single movement.
    ASSERT_GT(TfuncAgencia(f()).AltaComprasConta(c, 0, mov), 0) << f().MensajeError.toStdString();
    EXPECT_TRUE(descuadre(mov).isZero());
    auto l = lineas(QStringLiteral("nummovimiento = :m"), {{"m", mov}});
    // The two subtotals, 1,000 + 500, land on one account; the IVA below is 160 + 80. Debits are
    // 1,740.00, which equals the credits 103.33 + 1,636.67.
    EXPECT_EQ(l[compras_].first, money("1500"));
    EXPECT_EQ(l[cuentaFija("IVA POR RECUPERAR")].first, money("240"));
    // Withheld 53.33 + 50.00 = 103.33; the supplier 1,500.00 + 240.00 - 103.33.
    EXPECT_EQ(l[cuentaFija("IMPUESTOS POR PAGAR")].second, money("103.33"));
    EXPECT_EQ(l[cuentaProv_].second, money("1636.67"));
    // Counts the lines that carry some other origin. The deletion test finds a purchase's lines by
    // this same pair of columns.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :m AND (documento <> 'Compra' "
                                    "OR iddocumento <> :c)"),
                     {{"m", mov}, {"c", c}}),
              0);

    // One invoice only, and a refusal midway (a supplier without account) leaves nothing.
    const int mov2 = nuevoMovimiento();
    // Naming f1 limits the posting to that invoice. It was already part of the first movement, so
    // the check filters by mov2 to see only this call's lines: 1,000 + 160 owed to the supplier.
    ASSERT_GT(TfuncAgencia(f()).AltaComprasConta(c, f1, mov2), 0);
    EXPECT_EQ(lineas(QStringLiteral("nummovimiento = :m"), {{"m", mov2}})[cuentaProv_].second, money("1160"));
    // f3 has a supplier with an account and is linked first; sinCuenta loses its supplier only
    // after it is linked, so the link itself is still accepted.
    const int f3 = facturaProv("10", "1.6");
    const int sinCuenta = facturaProv("10", "1.6");
    const int c2 = TfuncAgencia(f()).AltaCompras(0, compra());
    ASSERT_GT(TfuncAgencia(f()).AltaComprasDet(c2, f3, QStringLiteral("Factura")), 0);
    ASSERT_GT(TfuncAgencia(f()).AltaComprasDet(c2, sinCuenta, QStringLiteral("Factura")), 0);
    // A supplier the books know no account of.
    exec(QStringLiteral("UPDATE facturas SET idproveedor = 999999, idcuentacontable = 0 WHERE idfactura = :f"),
         {{"f", sinCuenta}});
    // revisa compares the line count before and after, so f3, which could be posted on its own,
    // must leave nothing behind either.
    revisa({{"un proveedor sin cuenta", [&] { return TfuncAgencia(f()).AltaComprasConta(c2, 0, nuevoMovimiento()); },
             -103, SinConta}});
}

// A supplier invoice in dollars at 17.2345 posts in pesos, each amount once
// to cents: subtotal 10.00 × 17.2345 = 172.345 → 172.35, IVA 1.60 × 17.2345
// = 27.5752 → 27.58, the supplier owed their sum 199.93 (the total's
// 11.60 × 17.2345 = 199.9202 → 199.92 would leave the entry a cent short).
TEST_F(Agencia, ADollarInvoicePostsItsPiecesInPesos) {
    const int c = TfuncAgencia(f()).AltaCompras(0, compra());
    const int fa = facturaProv("10", "1.60");
    // Only the currency and the rate are changed; the 10 and 1.60 stay on the invoice as dollars,
    // and the conversion is left to the posting.
    exec(QStringLiteral("UPDATE facturas SET idmoneda = (SELECT MIN(idmoneda) FROM monedas WHERE tipomoneda = "
                        "'Dólares'), tipocambio = :t WHERE idfactura = :f"),
         {{"t", QVariant::fromValue(money("17.2345").raw())}, {"f", fa}});
    // MIN over no matching currency gives NULL, so this stops the test if the table has no such
    // entry, instead of letting the later amounts fail for an unclear reason.
    ASSERT_GT(scalar(QStringLiteral("SELECT idmoneda FROM facturas WHERE idfactura = :f"), {{"f", fa}}), 0);
    ASSERT_GT(TfuncAgencia(f()).AltaComprasDet(c, fa, QStringLiteral("Factura")), 0);
    const int mov = nuevoMovimiento();
    ASSERT_GT(TfuncAgencia(f()).AltaComprasConta(c, 0, mov), 0) << f().MensajeError.toStdString();
    EXPECT_TRUE(descuadre(mov).isZero());
    auto l = lineas(QStringLiteral("nummovimiento = :m"), {{"m", mov}});
    EXPECT_EQ(l[compras_].first, money("172.35"));
    EXPECT_EQ(l[cuentaFija("IVA POR RECUPERAR")].first, money("27.58"));
    EXPECT_EQ(l[cuentaProv_].second, money("199.93"));
}

TEST_F(Agencia, SaleDocumentPostsToTheCustomersDebtorSubaccount) {
    const int c = TfuncAgencia(f()).AltaCompras(0, compra());
    const int rec = f().AltaRecibos(recibo("1200"));
    ASSERT_GT(rec, 0) << f().MensajeError.toStdString();
    // This receipt is never linked to a purchase. A sale document can be posted only through the
    // purchase it belongs to, and the refusal is the same as for no document.
    const int suelto = f().AltaRecibos(recibo("10"));
    revisa({
        {"sin documento", [&] { return TfuncAgencia(f()).AltaComprasContaRecFac(0, 0); }, -101,
         "Debe tener seleccionado al menos un documento, factura o recibo. "},
        {"un recibo de ninguna compra", [&] { return TfuncAgencia(f()).AltaComprasContaRecFac(0, suelto); }, -101,
         "Debe tener seleccionado al menos un documento, factura o recibo. "},
    });
    ASSERT_GT(TfuncAgencia(f()).AltaComprasDet(c, rec, QStringLiteral("Recibo")), 0);
    ASSERT_GT(TfuncAgencia(f()).AltaComprasContaRecFac(0, rec), 0) << f().MensajeError.toStdString();
    // The call takes no movement number, so the test finds the one it used by its origin: the
    // purchase as document and the receipt as reference. The highest number is the latest posting.
    const int mov = int(scalar(QStringLiteral("SELECT MAX(nummovimiento) FROM contabilidad WHERE documento = 'Compra' "
                                              "AND documentoref = 'Recibo' AND iddocumentoref = :r"),
                               {{"r", rec}}));
    ASSERT_GT(mov, 0);
    EXPECT_TRUE(descuadre(mov).isZero());
    // Goes from the customer's entity link to the subaccount and up to its major account. It is
    // read after the posting, so it finds the subaccount whether it was there before or the
    // posting made it.
    const qint64 deudor = scalar(QStringLiteral("SELECT MIN(e.idcuentacontable) FROM \"cuentas contables entidades\" e "
                                                "JOIN \"catalogo cuentas contables\" s ON s.idcuentacontable = e.idcuentacontable "
                                                "JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = s.idctamayor "
                                                "WHERE e.nomentidad = 'Cliente' AND e.identidad = :c "
                                                "AND m.nomcuentafijo = 'DEUDORES VARIOS'"),
                                 {{"c", cliente_}});
    ASSERT_GT(deudor, 0);
    auto l = lineas(QStringLiteral("nummovimiento = :m"), {{"m", mov}});
    EXPECT_EQ(l[deudor].first, money("1200"));
    // A sale credits the same account that the purchase postings debit.
    EXPECT_EQ(l[compras_].second, money("1200"));

    // A second document of the same customer uses the same subaccount.
    const int rec2 = f().AltaRecibos(recibo("5"));
    ASSERT_GT(TfuncAgencia(f()).AltaComprasDet(c, rec2, QStringLiteral("Recibo")), 0);
    // Counted before the second posting, so an account added by it would show as a difference.
    const qint64 subcuentas = scalar(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\""));
    ASSERT_GT(TfuncAgencia(f()).AltaComprasContaRecFac(0, rec2), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\"")), subcuentas);

    // Without a sundry-debtors major account nothing is posted.
    exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'OTRA' WHERE idempresa = 1 "
                        "AND nomcuentafijo IN ('DEUDORES VARIOS', 'DEUDORES DIVERSOS')"));
    // rec2 posted a moment ago and the customer's link to the subaccount still exists, so the link
    // alone is not enough: the major account must be found by its fixed name each time.
    revisa({{"sin cuenta de deudores", [&] { return TfuncAgencia(f()).AltaComprasContaRecFac(0, rec2); }, -103,
             "No se encontró la cuenta de mayor de deudores del cliente. "}});
}

TEST_F(Agencia, ChequePostingAndItsRefusals) {
    const int c = TfuncAgencia(f()).AltaCompras(0, compra());
    const int fac = facturaProv("1000", "160");
    ASSERT_GT(TfuncAgencia(f()).AltaComprasDet(c, fac, QStringLiteral("Factura")), 0);
    const int ch = f().AltaCheques(cheque("1500"));
    ASSERT_GT(ch, 0) << f().MensajeError.toStdString();
    // The cheque is for 1,500 but settles only 1,160 of invoice, which leaves 340 with no invoice
    // behind it.
    pagoFactura(fac, "1160", ch, 0);
    revisa({{"un cheque que no existe", [&] { return TfuncAgencia(f()).AltaComprasContaPago(999999); }, -101,
             "No se encontró el documento de pago seleccionado. "}});

    ASSERT_GT(TfuncAgencia(f()).AltaComprasContaPago(ch), 0) << f().MensajeError.toStdString();
    const int mov = int(scalar(QStringLiteral("SELECT MAX(nummovimiento) FROM contabilidad WHERE documento = 'CH' "
                                              "AND iddocumento = :c"),
                               {{"c", ch}}));
    EXPECT_TRUE(descuadre(mov).isZero());
    auto l = lineas(QStringLiteral("nummovimiento = :m"), {{"m", mov}});
    // The supplier is charged what the cheque paid of the invoice, the purchases account takes the
    // rest, 1,500 - 1,160 = 340, and the bank is credited with the whole cheque.
    EXPECT_EQ(l[cuentaProv_].first, money("1160"));
    EXPECT_EQ(l[compras_].first, money("340"));
    EXPECT_EQ(l[banco_].second, money("1500"));
    // Posted once.
    const qint64 total = lineasConta();
    // Posting the same cheque again reports success and writes nothing, so a positive result does
    // not prove that lines were added.
    EXPECT_GT(TfuncAgencia(f()).AltaComprasContaPago(ch), 0);
    EXPECT_EQ(lineasConta(), total);

    // Deleting the cheque deletes its lines.
    EXPECT_GT(f().EliminarCheque(ch), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'CH' AND iddocumento = :c"),
                     {{"c", ch}}),
              0);

    // The first cheque no longer exists, so the missing-account case needs a new one; otherwise it
    // would be refused with -101 before reaching the account.
    const int ch2 = f().AltaCheques(cheque("10", QStringLiteral("Cheque"), 0));
    ASSERT_GT(ch2, 0);
    exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'OTRA' WHERE idcuentacontable = :c"),
         {{"c", compras_}});
    revisa({{"sin la cuenta Compras boletos", [&] { return TfuncAgencia(f()).AltaComprasContaPago(ch2); }, -102,
             "No se encontró la cuenta de mayor Compras boletos. "}});
}

TEST_F(Agencia, DeletingAPurchaseTakesItsLinksAndLines) {
    const int c = TfuncAgencia(f()).AltaCompras(0, compra());
    const int otra = TfuncAgencia(f()).AltaCompras(0, compra());
    const int fac = facturaProv("100", "16");
    const int rec = f().AltaRecibos(recibo("116"));
    const int facOtra = facturaProv("10", "1.6");
    ASSERT_GT(TfuncAgencia(f()).AltaComprasDet(c, fac, QStringLiteral("Factura")), 0);
    const int lineaRec = TfuncAgencia(f()).AltaComprasDet(c, rec, QStringLiteral("Recibo"));
    ASSERT_GT(lineaRec, 0);
    ASSERT_GT(TfuncAgencia(f()).AltaComprasDet(otra, facOtra, QStringLiteral("Factura")), 0);
    ASSERT_GT(TfuncAgencia(f()).AltaComprasConta(c, 0, nuevoMovimiento()), 0);
    ASSERT_GT(TfuncAgencia(f()).AltaComprasConta(otra, 0, nuevoMovimiento()), 0);
    ASSERT_GT(TfuncAgencia(f()).AltaComprasContaRecFac(0, rec), 0) << f().MensajeError.toStdString();
    // Counts by purchase and not by movement, so it covers the invoice posting and the receipt
    // posting together.
    auto lineasDe = [&](int compra) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Compra' AND iddocumento = :c"),
                      {{"c", compra}});
    };
    // The invoice gives three lines: purchases, IVA and supplier. It has no withholding, so there
    // is no fourth. The receipt adds two, debtor and purchases.
    EXPECT_EQ(lineasDe(c), 3 + 2);

    // lineaRec is a real line, but of purchase c; a detail is removed only when it is given
    // together with its own purchase.
    revisa({
        {"sin compra", [&] { return TfuncAgencia(f()).EliminarCompraDet(0, lineaRec); }, -101,
         "No está seleccionada la compra. "},
        {"un detalle de otra compra", [&] { return TfuncAgencia(f()).EliminarCompraDet(otra, lineaRec); }, -102,
         "No está seleccionado el detalle de la compra. "},
    });
    ASSERT_GT(TfuncAgencia(f()).EliminarCompraDet(c, lineaRec), 0);
    EXPECT_EQ(lineasDe(c), 3);  // the receipt's lines went with its link
    // While the link existed this would have been refused with -101, as a document belongs to one
    // purchase at a time. The receipt is not posted again here, so otra gains a link but no lines.
    EXPECT_EQ(TfuncAgencia(f()).AltaComprasDet(otra, rec, QStringLiteral("Recibo")) > 0, true);  // free again

    ASSERT_GT(TfuncAgencia(f()).EliminarCompra(c), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(lineasDe(c), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"compras detalles\" WHERE idcompra = :c"), {{"c", c}}), 0);
    // Only the link goes; the invoice itself stays.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idfactura = :f"), {{"f", fac}}), 1);
    // The three lines of otra's own invoice, untouched by the deletion of c.
    EXPECT_EQ(lineasDe(otra), 3);
    revisa({{"una compra que ya no existe", [&] { return TfuncAgencia(f()).EliminarCompra(c); }, -102, SinDetalle}});
}

TEST_F(Agencia, Lookups) {
    const int c = TfuncAgencia(f()).AltaCompras(0, compra(QStringLiteral("LK")));
    const int num = int(numCompra(c));
    const int soloCliente = TfuncAgencia(f()).AltaCompras(0, compra(QStringLiteral("LK")));
    const int fac = facturaProv("100", "16");
    ASSERT_GT(TfuncAgencia(f()).AltaComprasDet(c, fac, QStringLiteral("Factura")), 0);
    // Made without the Proveedor type that facturaProv passes. A purchase holding only this
    // invoice is not found by its number, which gives the 0 expected below.
    const int facCliente = factura("50");
    ASSERT_GT(TfuncAgencia(f()).AltaComprasDet(soloCliente, facCliente, QStringLiteral("Factura")), 0);
    EXPECT_EQ(TfuncAgencia(f()).IDCompraPorNum(num), c);
    EXPECT_EQ(TfuncAgencia(f()).IDCompraPorNum(int(numCompra(soloCliente))), 0);
    EXPECT_EQ(TfuncAgencia(f()).IDCompraPorNum(987654), 0);
    // The same number held by another company's purchase is not this one's.
    exec(QStringLiteral("UPDATE compras SET idempresa = idempresa + 1 WHERE idcompra = :c"), {{"c", c}});
    EXPECT_EQ(TfuncAgencia(f()).IDCompraPorNum(num), 0);
    exec(QStringLiteral("UPDATE compras SET idempresa = idempresa - 1 WHERE idcompra = :c"), {{"c", c}});

    // Order matters: ids grow as the rows go in, so CENTRO is the first S1, and S2 comes before
    // the last row as the first with an empty name.
    const std::pair<const char *, const char *> sucursales[] = {
        {"S1", "CENTRO"}, {"S1", "NORTE"}, {"S2", ""}, {"", "O'HIGGINS"}, {"", ""}};
    for (const auto &[clave, nombre] : sucursales)
        exec(QStringLiteral("INSERT INTO \"sucursales compras\" (clavesucursalcomp, nomsucursalcomp) VALUES (:c, :n)"),
             {{"c", QString::fromLatin1(clave)}, {"n", QString::fromUtf8(nombre)}});
    auto id = [&](const char *clave, const char *nombre) {
        return scalar(QStringLiteral("SELECT MIN(idsucursalcomp) FROM \"sucursales compras\" WHERE clavesucursalcomp = :c "
                                     "AND nomsucursalcomp = :n"),
                      {{"c", QString::fromLatin1(clave)}, {"n", QString::fromUtf8(nombre)}});
    };
    // Hides the fixture's Caso inside this test. The expected ids are looked up while the array is
    // built, so the inserts above must come first.
    struct Caso {
        const char *clave, *nombre;
        qint64 esperado;
    } casos[] = {
        {"S1", "NORTE", id("S1", "NORTE")},     // both
        {" S1 ", "", 0},                       // the key goes untrimmed
        {"S1", "  ", id("S1", "CENTRO")},      // key alone: the first of the key
        {"", "O'HIGGINS", id("", "O'HIGGINS")}, // name alone, a quote in it
        {"  ", "", id("S2", "")},               // both empty: the first with an empty name
        {"S9", "CENTRO", 0},
    };
    // Blanks decide only whether a value counts as empty: a name of two spaces falls back to the
    // key alone, while a key with spaces around it is matched as typed and finds nothing. With
    // both given, both must match, so S9 with CENTRO gives 0 and does not fall back to the name.
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.clave) + "/" + k.nombre);
        EXPECT_EQ(TfuncAgencia(f()).IDSucursalCompra(QString::fromLatin1(k.clave), QString::fromUtf8(k.nombre)),
                  k.esperado);
    }
}

TEST_F(Agencia, ComparisonFileRow) {
    TfuncAgencia::ArchivoCompra a;
    a.tipoArchivo = QStringLiteral("Ventas");
    a.numFactura = QStringLiteral("F-10");
    a.numNota = QStringLiteral("N-2");
    a.sucursal = QStringLiteral("CENTRO");
    a.fecha = QDateTime(QDate(2024, 5, 2), QTime(0, 0));
    a.nomCompleto = QStringLiteral("JUAN PÉREZ");
    a.rfc = QStringLiteral("PEJJ800101AAA");
    a.importe = money("123.45");
    a.tipoPeriodo = QStringLiteral("Mensual");
    a.ejercicio = 2024;
    a.mesIni = 5;
    a.mesFin = 5;
    a.fechaRep = QDateTime(QDate(2024, 6, 1), QTime(0, 0));
    const int id = TfuncAgencia(f()).AltaArchivosComp(a);
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT importe FROM \"archivos comp\" WHERE idarchivocomp = :i"), {{"i", id}}),
              money("123.45").raw());
    // The test never sets a user on the row, so usuario has to be filled in by the call. The
    // accented name checks that the text comes through unchanged.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"archivos comp\" WHERE idarchivocomp = :i AND usuario = 'prueba' "
                                    "AND nomcompleto = 'JUAN PÉREZ' AND mesfin = 5"),
                     {{"i", id}}),
              1);
}

}  // namespace

namespace {

// Every descriptor names only parameters its procedure declares.
TEST_F(Agencia, DescriptorsMatchTheirProcedures) {
    // Counts the descriptors checked. If none were enrolled the loop would pass without testing
    // anything, and the minimum at the end catches that.
    int vistos = 0;
    for (const stpw::Wrapper *w : stpw::enrolledWrappers()) {
        const QString p = QString::fromLatin1(w->procedure);
        // The second test is needed because a name with ArchivosComp does not contain Compra. The
        // match is case-sensitive, so a procedure named differently drops out here without a
        // failure of its own.
        if (!p.contains(QStringLiteral("Compra")) && !p.contains(QStringLiteral("ArchivosComp"))) continue;
        ++vistos;
        EXPECT_TRUE(stpw::problems(*w).isEmpty()) << stpw::problems(*w).join(u'\n').toStdString();
    }
    EXPECT_GE(vistos, 8);
}

}  // namespace
