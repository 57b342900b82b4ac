// Pre-invoices: numbering and folio refusal, the rewrite cycle of a save, the
// blocks of an approved pre-invoice and of one whose invoice is stamped, a
// pre-invoice's lines written together as each alone, and a quotation's data
// carried into a pre-invoice.
#include "tests/data/documentos/DocumentosFixture.h"
#include "tests/support/LibrosCuadran.h"

#include "data/TfuncPrefacturas.h"

using qv::test::money;

namespace {

class Prefacturas : public qv::test::DocumentosDb {
protected:
    TfuncPrefacturas::Prefactura prefactura(const QString &folio = QString()) {
        TfuncPrefacturas::Prefactura p;
        p.idCliente = cliente_;
        p.serie = QStringLiteral("PF");
        p.folio = folio;
        p.fecha = QDateTime(QDate(2024, 5, 10), QTime(9, 0));
        p.fechaVenc = p.fecha.addDays(30);
        p.subtotal = money("1000");
        p.iva = money("160");
        p.totalPagar = money("1160");
        p.lugarExp = QStringLiteral("06600");
        return p;
    }
    TfuncPrefacturas::PrefacturaDetalle linea(int id) {
        TfuncPrefacturas::PrefacturaDetalle d;
        d.idPrefactura = id;
        d.descripcion = QStringLiteral("Servicio");
        d.precioUnitario = d.importe = d.subtotal = money("1000");
        d.cantidad = money("1");
        d.porcentajeIVA = money("16");
        d.iva = money("160");
        d.totalPagar = money("1160");
        d.porcentajeRetIVA = money("10.6667");
        return d;
    }
    qint64 lineas(int id) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM \"prefacturas detalles\" WHERE idprefactura = :p"), {{"p", id}});
    }
};

TEST_F(Prefacturas, HeaderNumbersFoliosAndRefusals) {
    const int a = TfuncPrefacturas(f()).AltaPrefactura(prefactura(QStringLiteral("PF-1")));
    const int b = TfuncPrefacturas(f()).AltaPrefactura(prefactura());
    ASSERT_GT(a, 0) << f().MensajeError.toStdString();
    ASSERT_GT(b, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT numprefactura FROM prefacturas WHERE idprefactura = :p"), {{"p", b}}),
              scalar(QStringLiteral("SELECT numprefactura FROM prefacturas WHERE idprefactura = :p"), {{"p", a}}) + 1);
    // The same folio is free for a proforma.
    TfuncPrefacturas::Prefactura proforma = prefactura(QStringLiteral("PF-1"));
    proforma.tipoPrefactura = QStringLiteral("Proforma");
    EXPECT_GT(TfuncPrefacturas(f()).AltaPrefactura(proforma), 0) << f().MensajeError.toStdString();

    TfuncPrefacturas::Prefactura sinCliente = prefactura();
    sinCliente.idCliente = 0;
    const qint64 filas = scalar(QStringLiteral("SELECT COUNT(*) FROM prefacturas"));
    const std::tuple<TfuncPrefacturas::Prefactura, int, const char *> casos[] = {
        {prefactura(QStringLiteral("PF-1")), -555, "Ya se encuentra un documento con ese folio. "},
        {sinCliente, -551, "Debe indicar el cliente. "},
    };
    for (const auto &[p, codigo, texto] : casos) {
        EXPECT_EQ(TfuncPrefacturas(f()).AltaPrefactura(p), codigo);
        EXPECT_EQ(f().MensajeError.toStdString(), texto);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM prefacturas")), filas);
    EXPECT_EQ(TfuncPrefacturas(f()).ModPrefactura(b, prefactura(QStringLiteral("PF-1"))), -555);
    EXPECT_EQ(TfuncPrefacturas(f()).ModPrefactura(0, prefactura()), -557);
    EXPECT_EQ(f().MensajeError.toStdString(), "Debe indicar la prefactura. ");
}

// A save of an existing pre-invoice: its lines go, the header is rewritten,
// the lines come back; once approved the next save stops at the line delete
// and nothing changes; the deletion is refused too.
TEST_F(Prefacturas, RewriteCycleAndApproval) {
    const int id = TfuncPrefacturas(f()).AltaPrefactura(prefactura());
    ASSERT_GT(id, 0);
    ASSERT_GT(TfuncPrefacturas(f()).AltaPrefacturaDet(linea(id)), 0) << f().MensajeError.toStdString();
    ASSERT_GT(TfuncPrefacturas(f()).AltaPrefacturaDet(linea(id)), 0);
    EXPECT_GT(TfuncPrefacturas(f()).EliminarPrefacturaDet(id), 0);
    EXPECT_TRUE(f().MensajeError.isEmpty());
    EXPECT_EQ(lineas(id), 0);
    TfuncPrefacturas::Prefactura aprobada = prefactura();
    aprobada.aprobada = true;
    aprobada.observaciones = QStringLiteral("Aprobada por el cliente");
    EXPECT_GT(TfuncPrefacturas(f()).ModPrefactura(id, aprobada), 0) << f().MensajeError.toStdString();
    ASSERT_GT(TfuncPrefacturas(f()).AltaPrefacturaDet(linea(id)), 0);
    EXPECT_EQ(TfuncPrefacturas(f()).ActualizaNumLogPrefactura(id, 4), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT numlog FROM prefacturas WHERE idprefactura = :p"), {{"p", id}}), 4);

    EXPECT_EQ(TfuncPrefacturas(f()).EliminarPrefacturaDet(id), -558);
    EXPECT_EQ(f().MensajeError.toStdString(), "No se puede eliminar el detalle de la prefactura porque esta aprobada. ");
    EXPECT_EQ(TfuncPrefacturas(f()).ModPrefactura(id, prefactura()), -558);
    EXPECT_EQ(f().MensajeError.toStdString(), "No se puede modificar la prefactura porque esta aprobada. ");
    EXPECT_EQ(TfuncPrefacturas(f()).EliminarPrefactura(id), -558);
    EXPECT_EQ(f().MensajeError.toStdString(), "No se puede eliminar la prefactura porque esta aprobada. ");
    EXPECT_EQ(lineas(id), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT aprobada FROM prefacturas WHERE idprefactura = :p"), {{"p", id}}), 1);
}

// An invoice made from a pre-invoice keeps its link; once it is stamped the
// pre-invoice cannot change or go; a pre-invoice with no such invoice goes
// with its lines, and a second deletion is refused.
TEST_F(Prefacturas, StampedInvoiceBlocksAndDeletion) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int id = TfuncPrefacturas(f()).AltaPrefactura(prefactura());
    ASSERT_GT(id, 0);
    ASSERT_GT(TfuncPrefacturas(f()).AltaPrefacturaDet(linea(id)), 0);
    const int fac = factura("1160");
    exec(QStringLiteral("UPDATE facturas SET idprefactura = :p, uuid = 'AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE' "
                        "WHERE idfactura = :f"),
         {{"p", id}, {"f", fac}});
    EXPECT_EQ(TfuncPrefacturas(f()).EliminarPrefacturaDet(id), -559);
    EXPECT_EQ(TfuncPrefacturas(f()).ModPrefactura(id, prefactura()), -559);
    EXPECT_EQ(f().MensajeError.toStdString(), "No se puede modificar la prefactura porque tiene una factura timbrada. ");
    EXPECT_EQ(TfuncPrefacturas(f()).EliminarPrefactura(id), -559);
    EXPECT_EQ(f().MensajeError.toStdString(), "No se puede eliminar la prefactura porque tiene una factura timbrada. ");
    EXPECT_EQ(lineas(id), 1);
    // A cancelled invoice no longer blocks.
    exec(QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelado' WHERE idfactura = :f"), {{"f", fac}});
    EXPECT_GT(TfuncPrefacturas(f()).EliminarPrefactura(id), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(lineas(id), 0);
    EXPECT_EQ(TfuncPrefacturas(f()).EliminarPrefactura(id), -557);
    EXPECT_EQ(f().MensajeError.toStdString(), "Debe indicar la prefactura. ");
}

// A line's rates are kept exactly as the invoice's line keeps them: counts
// of ten-thousandths, never a floating number.
TEST_F(Prefacturas, LineRatesAreKeptExactly) {
    const int id = TfuncPrefacturas(f()).AltaPrefactura(prefactura());
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    TfuncPrefacturas::PrefacturaDetalle d = linea(id);
    d.porcentajeRetISR = money("1.25");
    d.porcentajeIEPS = money("0.265");  // 26.5 %
    d.porcRetLoc = money("3");
    ASSERT_GT(TfuncPrefacturas(f()).AltaPrefacturaDet(d), 0) << f().MensajeError.toStdString();
    // 10.6667 × 10^4 = 106,667; 1.25 × 10^4 = 12,500; 0.265 × 10^4 = 2,650; 3 × 10^4 = 30,000.
    const std::pair<const char *, qint64> guardados[] = {
        {"porcentajeretiva", 106667}, {"porcentajeretisr", 12500}, {"porcentajeieps", 2650}, {"porcretloc", 30000}};
    for (const auto &[columna, esperado] : guardados)
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM \"prefacturas detalles\" WHERE idprefactura = :p")
                             .arg(QLatin1String(columna)),
                         {{"p", id}}),
                  esperado)
            << columna;
}

// Lines written together are the rows each line's own call writes, in the
// lines' order; with no pre-invoice there the call is refused, in the
// words a single line's refusal has, and writes nothing.
TEST_F(Prefacturas, LinesTogetherAsEachAlone) {
    const int solas = TfuncPrefacturas(f()).AltaPrefactura(prefactura());
    const int juntas = TfuncPrefacturas(f()).AltaPrefactura(prefactura());
    ASSERT_GT(solas, 0) << f().MensajeError.toStdString();
    ASSERT_GT(juntas, 0);
    std::vector<TfuncPrefacturas::PrefacturaDetalle> detalles;
    for (int i = 0; i < 3; ++i) {
        TfuncPrefacturas::PrefacturaDetalle d = linea(solas);
        d.descripcion = QStringLiteral("Servicio %1").arg(i + 1);
        d.cantidad = money(QStringLiteral("%1.5").arg(i + 1).toLatin1().constData());
        d.porcentajeIEPS = money("0.265");
        d.esExenta = i == 1;
        d.idCuentaContable = 10 + i;
        detalles.push_back(d);
        ASSERT_GT(TfuncPrefacturas(f()).AltaPrefacturaDet(d), 0) << f().MensajeError.toStdString();
    }
    // The document each line names is the call's.
    EXPECT_EQ(TfuncPrefacturas(f()).AltaPrefacturaDetalles(juntas, detalles), 3) << f().MensajeError.toStdString();
    EXPECT_TRUE(f().MensajeError.isEmpty());
    const auto filas = [this](int id) {
        QStringList r;
        qv::db::Query q(business(),
                        QStringLiteral("SELECT * FROM \"prefacturas detalles\" WHERE idprefactura = :p "
                                       "ORDER BY idprefacturadetalle"));
        q.bind(QStringLiteral("p"), id);
        for (q.open(); !q.eof(); q.next()) {
            QStringList fila;
            for (const QString &c : q.fieldNames())
                if (c != QLatin1String("idprefacturadetalle") && c != QLatin1String("idprefactura") &&
                    c != QLatin1String("fechacreado"))
                    fila << c + u'=' + q.field(c).asString();
            r << fila.join(u' ');
        }
        return r;
    };
    const QStringList esperadas = filas(solas);
    ASSERT_EQ(esperadas.size(), 3);
    EXPECT_EQ(filas(juntas), esperadas);
    // The second line: 2.5 as ten-thousandths, its own wording, exempt.
    EXPECT_EQ(scalar(QStringLiteral("SELECT cantidad FROM \"prefacturas detalles\" WHERE idprefactura = :p "
                                    "AND descripcion = 'Servicio 2' AND esexenta = 1"),
                     {{"p", juntas}}),
              25000);

    const qint64 antes = scalar(QStringLiteral("SELECT COUNT(*) FROM \"prefacturas detalles\""));
    EXPECT_EQ(TfuncPrefacturas(f()).AltaPrefacturaDetalles(juntas + 1000, detalles), -553);
    EXPECT_EQ(f().MensajeError.toStdString(), "No se pudo insertar el nuevo registro en la tabla [prefacturas]. ");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"prefacturas detalles\"")), antes);
}

}  // namespace
