// The list of the period's notes, read with their lines in one query on the
// demo firm: only the notes of the kind, person type, company, branch and
// month asked for, in customer and note order, with the invoice numbers of
// their lines, the first line's account and rate, and the sum of their
// totals; the marked rows removed with one empty row kept.
#include "platform/money/AmountText.h"
#include "sales/notas/ModeloNotas.h"
#include "tests/data/TfuncFixture.h"

using namespace qv;

namespace {

// Fills sales::ModeloNotas from notes inserted for the test and reads it back through the Qt model
// interface, as a view would. nota() and linea() write the headers and their lines, and texto()
// turns a row into strings for comparison. The single test runs in stages on one model: load a
// month, remove its rows, then load other periods and kinds, so each stage begins with what the
// previous one left.
class ModeloNotasTest : public test::TfuncDb {
protected:
    int nota(int empresa, const char *tipo, const char *persona, int numero, const char *fecha, int idCliente,
             const char *total) {
        const Currency t = importeDeTexto(QString::fromLatin1(total));
        // Takes the subtotal out of a total that includes 16 % IVA, in whole raw units: 116.00
        // gives 100.00 and 58.00 gives 50.00. The IVA is stored as the remainder, so both parts
        // always add up to the total.
        const Currency subtotal = Currency::fromRaw(t.raw() * 100 / 116);
        // Writes the header alone, always in branch 1. The kind is decoded as UTF-8 because
        // "Crédito" has an accent; the other texts are plain ASCII.
        exec(QStringLiteral("INSERT INTO notas (idempresa, idsucursal, tiponota, tipofactura, numnota, fecha, "
                            "idcliente, subtotal, iva, totalpagar) VALUES (:e, 1, :t, :p, :n, :f, :c, :s, :i, :tt)"),
             {{"e", empresa},
              {"t", QString::fromUtf8(tipo)},
              {"p", QString::fromLatin1(persona)},
              {"n", numero},
              {"f", QString::fromLatin1(fecha)},
              {"c", idCliente},
              {"s", qint64(subtotal.raw())},
              {"i", qint64((t - subtotal).raw())},
              {"tt", qint64(t.raw())}});
        return int(uno(QStringLiteral("SELECT MAX(idnota) FROM notas")));
    }
    void linea(int idNota, int idFactura, int idCuenta) {
        // The rate is stored in raw units of four decimals, so 160000 is 16 %.
        exec(QStringLiteral("INSERT INTO \"notas detalles\" (idnota, idfactura, idcuentacontable, porcentajeiva) "
                            "VALUES (:n, :f, :c, 160000)"),
             {{"n", idNota}, {"f", idFactura}, {"c", idCuenta}});
    }
    QStringList texto(const sales::ModeloNotas &m, int fila) {
        QStringList l;
        // Walks the columns from ColNumero to ColTotal, both included, so the expected lists must
        // follow the order of the enumeration and have nine entries.
        for (int c = sales::ModeloNotas::ColNumero; c <= sales::ModeloNotas::ColTotal; ++c)
            l << m.index(fila, c).data().toString();
        return l;
    }
};

TEST_F(ModeloNotasTest, PeriodNotesWithTheirLinesInCustomerOrder) {
    const int cliente1 =
        int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 1")));
    const int cliente2 =
        int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
    ASSERT_GT(cliente2, 0);
    db::Query f(business(), QStringLiteral("SELECT idfactura, numfactura, numfaccomp FROM facturas WHERE idempresa = 1 "
                                           "ORDER BY idfactura LIMIT 2"));
    QList<int> ids;
    QStringList numeros;
    for (f.open(); !f.eof(); f.next()) {
        ids << f.field(QStringLiteral("idfactura")).asInteger();
        // The expected invoice number is the composed one, or the plain number when that is blank,
        // so the test holds for either kind of demo invoice.
        const QString comp = f.field(QStringLiteral("numfaccomp")).asString().trimmed();
        numeros << (comp.isEmpty() ? QString::number(f.field(QStringLiteral("numfactura")).asInteger()) : comp);
    }
    f.close();
    ASSERT_EQ(ids.size(), 2);
    // An account that is neither a major account nor a title; its name is read next because the
    // list shows the name and not the id.
    const int cuenta =
        int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                               "WHERE idempresa = 1 AND esctamayor = 0 AND esctatitulo = 0")));
    db::Query n(business(), QStringLiteral("SELECT nomcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                           "idcuentacontable = :c"));
    n.bind(QStringLiteral("c"), cuenta);
    n.open();
    const QString cuentaNombre = n.field(QStringLiteral("nomcuentacontable")).asString();
    n.close();

    // Inserted before the note of customer 1 but expected after it, so the order of insertion
    // cannot pass for the order of the list.
    const int a = nota(1, "Crédito", "Cliente", 7, "2030-03-10 00:00:00", cliente2, "116");
    linea(a, ids[0], cuenta);
    linea(a, ids[1], cuenta);
    // An hour before midnight on the last day of March: the period has to cover that whole day,
    // while the note dated 1 April at 00:00 stays out.
    nota(1, "Crédito", "Cliente", 3, "2030-03-31 23:00:00", cliente1, "58");  // no lines
    nota(1, "Cargo", "Cliente", 8, "2030-03-10 00:00:00", cliente2, "10");    // another kind
    nota(1, "Crédito", "Proveedor", 9, "2030-03-10 00:00:00", 0, "10");       // another person type
    nota(1, "Crédito", "Cliente", 4, "2030-04-01 00:00:00", cliente1, "10");  // the next month
    nota(2, "Crédito", "Cliente", 5, "2030-03-10 00:00:00", cliente1, "10");  // another company

    sales::ModeloNotas m;
    m.llena(business(), 1, 1, 2030, 3, QStringLiteral("Crédito"), QStringLiteral("Cliente"));
    ASSERT_EQ(m.filas(), 2);
    EXPECT_EQ(m.headerData(sales::ModeloNotas::ColPersona, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Cliente"));
    // The names are taken from the model's rows, so the comparisons below check the column they
    // appear in without fixing the demo's customer names here.
    const QString nom1 = m.fila(0).persona, nom2 = m.fila(1).persona;
    EXPECT_FALSE(nom1.isEmpty());
    // Without lines there is no invoice, account or rate to show, yet the amounts still appear
    // because they come from the header.
    EXPECT_EQ(texto(m, 0), (QStringList{QStringLiteral("3"), QStringLiteral("31/03/2030"), nom1, QString(), QString(),
                                        QStringLiteral("50.00"), QStringLiteral("% 0"), QStringLiteral("8.00"),
                                        QStringLiteral("58.00")}));
    // Two lines still make one row, with both invoice numbers joined by a comma.
    EXPECT_EQ(texto(m, 1), (QStringList{QStringLiteral("7"), QStringLiteral("10/03/2030"), nom2, numeros.join(u','),
                                        cuentaNombre, QStringLiteral("100.00"), QStringLiteral("% 16"),
                                        QStringLiteral("16.00"), QStringLiteral("116.00")}));
    // 58.00 + 116.00 = 174.00: the note with two lines counts once.
    EXPECT_EQ(m.totalNotas(), Currency(174));
    EXPECT_EQ(m.index(1, sales::ModeloNotas::ColIDNota).data().toString(), QString::number(a));
    EXPECT_TRUE(m.index(1, sales::ModeloNotas::ColTotal).data(Qt::BackgroundRole).isValid());

    // The marked rows go; one empty row stays.
    m.setData(m.index(0, 0), Qt::Checked, Qt::CheckStateRole);
    m.quitaMarcadas();
    ASSERT_EQ(m.filas(), 1);
    // Note 7 has moved up to row 0, so the next mark must use the new index.
    EXPECT_EQ(m.fila(0).numNota, 7);
    m.marca(0, true);
    m.quitaMarcadas();
    ASSERT_EQ(m.filas(), 1);
    // The row left after the last removal is a blank one with id 0, not a note, and it adds
    // nothing to the total.
    EXPECT_EQ(m.fila(0).idNota, 0);
    EXPECT_EQ(m.totalNotas(), Currency());

    // A month without notes; the suppliers' list names its column.
    m.llena(business(), 1, 1, 2030, 5, QStringLiteral("Crédito"), QStringLiteral("Cliente"));
    // One row does not mean one note: here it is the blank row, which its empty total shows.
    EXPECT_EQ(m.filas(), 1);
    EXPECT_TRUE(m.index(0, sales::ModeloNotas::ColTotal).data().toString().isEmpty());
    m.llena(business(), 1, 1, 2030, 3, QStringLiteral("Crédito"), QStringLiteral("Proveedor"));
    EXPECT_EQ(m.filas(), 1);
    // Again a single row, but the number proves it is the supplier's note and not the blank one.
    EXPECT_EQ(m.fila(0).numNota, 9);
    EXPECT_EQ(m.headerData(sales::ModeloNotas::ColPersona, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Proveedor"));
}

}  // namespace
