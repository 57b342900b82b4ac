// The waybill's save as one unit of work on the demo firm: its header with
// the folio shown (or the next when taken), its freight record, packages,
// balanced entry and carta porte rows with their IdCCP and OR/DE location ids;
// a failure at any step leaves nothing.
#include "data/TdbmAdministrativo.h"
#include "data/Tqry.h"
#include "freight/GuardadoGuia.h"
#include "tests/data/TfuncFixture.h"

namespace {

using namespace qv::freight;
using qv::Currency;

class GuardadoGuia : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
    }
    void TearDown() override {
        FallaGuardadoGuia = nullptr;
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }
    QString texto(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores) {
        qv::db::Query q(business(), sql);
        for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() ? QString() : q.field(q.fieldNames().first()).asString();
    }
    std::unique_ptr<Tqry> qry_;
    // A waybill of 1,000.00 freight charged to the demo sender, two packages.
    GuiaAGuardar guia() {
        GuiaAGuardar g;
        Tfunc::FacturaMaestro &m = g.maestro;
        const int cliente = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE numcliente = 301")));
        m.idEmpresa = 1;
        m.idSucursal = 1;
        m.idCliente = cliente;
        m.idMoneda = m.idMonedaPago =
            int(uno(QStringLiteral("SELECT idmoneda FROM clientes WHERE idcliente = :c"), {{"c", cliente}}));
        m.tipoPago = QStringLiteral("CRÉDITO");
        m.fechaFactura = QDateTime(QDate(2024, 6, 3), QTime(10, 0));
        m.importe = m.subtotal = m.subtotalAntRet = m.totalPagar = Currency(1000);
        m.totalPagarLetra = QStringLiteral("MIL PESOS 00/100 M.N.");
        m.clasificacionFac = QStringLiteral("Servicios");
        m.serie = QStringLiteral("G");
        m.tipoComprobante = QStringLiteral("ingreso");
        m.version = QStringLiteral("4.0");
        m.numFactura = qv::db::Numbering::shown(business(), QStringLiteral("facturas"), QStringLiteral("numfactura"),
                                                ambitoFolioGuia(1, m.serie));
        g.flete.idRemitente = cliente;
        g.flete.flete = Currency(1000);
        g.bultos = {{QStringLiteral("1"), QStringLiteral("CG"), QStringLiteral("Tarimas de acero")},
                    {QStringLiteral("2"), QStringLiteral("CG"), QStringLiteral("Rollos de lámina")}};
        Tfunc::FacturaDetalle linea;
        linea.descripcion = QStringLiteral("Flete Monterrey - Guadalajara");
        linea.cantidad = Currency(1);
        linea.importe = linea.subtotal = linea.subtotalAntRet = linea.totalPagar = Currency(1000);
        linea.fechaRegistro = m.fechaFactura;
        g.lineas = {linea};
        const int cuentaCliente =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :c"), {{"c", cliente}}));
        const int cuentaFlete =
            int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas "
                                   "contables\" WHERE idempresa = 1 AND nomcuentafijo = 'Flete'")));
        g.asiento.movimientos = {{QStringLiteral("Cargo"), cuentaCliente, Currency(1000), {}, {}},
                                 {QStringLiteral("Abono"), cuentaFlete, Currency(1000), {}, {}}};
        CartaPorteAGuardar cp;
        cp.numTotalMerc = 1;
        cp.totalDistRecKm = Currency(790);
        for (const auto &[tipo, numero] : {std::pair{"Origen", 1}, std::pair{"Destino", 2}}) {
            Tfunc::CartaPorteUbicacion u;
            u.tipoUbicacion = QString::fromLatin1(tipo);
            u.numUbicacion = numero;
            u.rfcRemDest = QStringLiteral("ANO0501019A1");
            u.fechaHoraSalLlega = m.fechaFactura;
            u.codigoPostal = QStringLiteral("64000");
            cp.ubicaciones.push_back(u);
        }
        g.cartaPorte = cp;
        return g;
    }
    // Rows of the waybill's tables: header, freight record, packages, entry.
    QList<qint64> cuentaFilas() {
        QList<qint64> r;
        for (const char *t : {"facturas", "facturas transportes", "facturas detalles transportes", "contabilidad",
                              "facturas carta porte", "facturas carta porte ubicaciones", "facturas detalles"})
            r << uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromLatin1(t)));
        return r;
    }
};

TEST_F(GuardadoGuia, SavedWithItsRowsAndBalancedEntry) {
    const GuiaAGuardar g = guia();
    const QList<qint64> antes = cuentaFilas();
    const GuiaGuardada r = guardaGuia(g);
    ASSERT_GT(r.idFactura, 0) << r.error.toStdString();
    EXPECT_EQ(r.numFactura, g.maestro.numFactura);
    EXPECT_EQ(cuentaFilas(), (QList<qint64>{antes[0] + 1, antes[1] + 1, antes[2] + 2, antes[3] + 2, antes[4] + 1,
                                            antes[5] + 2, antes[6] + 1}));
    EXPECT_EQ(
        texto(QStringLiteral("SELECT idccp FROM \"facturas carta porte\" WHERE idfactura = :f"), {{"f", r.idFactura}}),
        r.idCCP);
    EXPECT_TRUE(r.idCCP.startsWith(QStringLiteral("CCC")) && r.idCCP.size() == 36) << r.idCCP.toStdString();
    const auto ubicacion = [&](const char *cual) {
        return texto(QStringLiteral("SELECT %1(idubicacion) FROM \"facturas carta porte ubicaciones\" WHERE "
                                    "idfactura = :f")
                         .arg(QString::fromLatin1(cual)),
                     {{"f", r.idFactura}});
    };
    EXPECT_EQ(ubicacion("MIN"), QStringLiteral("DE000002"));
    EXPECT_EQ(ubicacion("MAX"), QStringLiteral("OR000001"));
    EXPECT_EQ(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :f"), {{"f", r.idFactura}}),
              g.maestro.numFactura);
    const auto suma = [&](const char *tipo) {
        return uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE iddocumento = :f AND documento = "
                                  "'Fac' AND tipomovimiento = :t AND nummovimiento = :m"),
                   {{"f", r.idFactura}, {"t", QString::fromLatin1(tipo)}, {"m", r.numMovimiento}});
    };
    EXPECT_GT(suma("Cargo"), 0);
    EXPECT_EQ(suma("Cargo"), suma("Abono"));

    // A second waybill proposing the same folio gets the next.
    const GuiaGuardada otra = guardaGuia(g);
    ASSERT_GT(otra.idFactura, 0) << otra.error.toStdString();
    EXPECT_EQ(otra.numFactura, g.maestro.numFactura + 1);
    EXPECT_NE(otra.numMovimiento, r.numMovimiento);
}

TEST_F(GuardadoGuia, AFailureAtAnyStepLeavesNothing) {
    const struct {
        const char *caso;
        std::function<void(GuiaAGuardar &)> cambia;
        std::optional<PasoGuia> paso;
    } casos[] = {
        {"header", {}, PasoGuia::Maestro},
        {"freight record", {}, PasoGuia::Flete},
        {"packages", {}, PasoGuia::Bultos},
        {"lines", {}, PasoGuia::Lineas},
        {"entry", {}, PasoGuia::Movimientos},
        {"carta porte", {}, PasoGuia::CartaPorte},
        {"entry line refused by the ledger", [](GuiaAGuardar &g) { g.asiento.movimientos[1].cuenta = 0; },
         std::nullopt},
        {"missing account", [](GuiaAGuardar &g) { g.asiento.error = QStringLiteral("Falta la cuenta."); },
         std::nullopt},
        {"unbalanced entry", [](GuiaAGuardar &g) { g.asiento.movimientos[1].importe = Currency(999); }, std::nullopt},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        GuiaAGuardar g = guia();
        if (k.cambia) k.cambia(g);
        FallaGuardadoGuia = [&k](PasoGuia p) { return k.paso && p == *k.paso; };
        const QList<qint64> antes = cuentaFilas();
        const GuiaGuardada r = guardaGuia(g);
        EXPECT_EQ(r.idFactura, 0);
        EXPECT_EQ(r.numFactura, 0);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(cuentaFilas(), antes);
        // The folio it would have taken is still the one shown.
        EXPECT_EQ(qv::db::Numbering::shown(business(), QStringLiteral("facturas"), QStringLiteral("numfactura"),
                                           ambitoFolioGuia(1, g.maestro.serie)),
                  g.maestro.numFactura);
    }
}

}  // namespace
