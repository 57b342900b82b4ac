// The same waybill saved from the waybill window and read from a "Guías"
// workbook: both go through one waybill save (qv::freight::guardaGuia) and
// one entry (qv::freight::asientoGuia), so the header's amounts, the freight
// record and the entry are alike, account by account, each under a
// movement number of its own.  What differs does so by design: the window
// issues an electronic waybill (its series, CFDI fields, one concept line,
// the carta porte rows and the stamping, here refused by the test provider
// so the waybill stays saved unstamped), the import writes one issued
// elsewhere (the row's series, no CFDI, one line per charge, the truck's
// driver left as it is).
#include "tests/freight/GuardarGuiaFixture.h"
#include "tests/import/VentanaContraImportacion.h"

#include "ui_TfrmAltaGuiaV33.h"

namespace {

using qv::test::conDeSuGuardado;
using qv::test::TablaDocumento;

class GuiaVentanaContraImportacion : public qv::test::GuardarGuiaVentana {
protected:
    void SetUp() override {
        GuardarGuiaVentana::SetUp();
        if (IsSkipped()) return;
        // A carrier: the import window lists its waybill types.
        dbm().ClaveEmpresa = QStringLiteral("TRANSPORTES");
    }
    void TearDown() override {
        importacion.reset();
        GuardarGuiaVentana::TearDown();
    }
    QString campo(const char *tabla, const char *columna, int idFactura) {
        return qv::test::textoDe(business(),
                                 QStringLiteral("SELECT %1 FROM \"%2\" WHERE idfactura = :f")
                                     .arg(QString::fromLatin1(columna), QString::fromLatin1(tabla)),
                                 {{"f", idFactura}})
            .trimmed();
    }
    QDate dia(int idFactura) {
        qv::db::Query q(business(), QStringLiteral("SELECT fechafactura FROM facturas WHERE idfactura = :f"));
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
        return q.eof() ? QDate() : q.field(QStringLiteral("fechafactura")).asDate();
    }
    // An amount column of the waybill as a workbook writes it ("1250.5").
    QString importe(const char *tabla, const char *columna, int idFactura) {
        qv::db::Query q(business(), QStringLiteral("SELECT %1 AS v FROM \"%2\" WHERE idfactura = :f")
                                        .arg(QString::fromLatin1(columna), QString::fromLatin1(tabla)));
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
        return q.eof() ? QString() : q.field(QStringLiteral("v")).asCurrency().toString(2);
    }
    std::unique_ptr<qv::test::ImportacionPorVentana> importacion = std::make_unique<qv::test::ImportacionPorVentana>();
};

// What the two waybills share, looked up by the invoice.
const std::vector<TablaDocumento> kGuia{
    {"facturas", "SELECT * FROM facturas WHERE idfactura = :v",
     conDeSuGuardado({// Its own number and series.
                      "idfactura", "serie", "numfactura", "numfaccomp", "idfacturaregistro",
                      // The window issues a CFDI: its version, certificate
                      // and SAT keys.
                      "eselectronica", "version", "numcertificado", "certificado", "formapagofac", "condpago",
                      "metodopago", "lugarexp", "idcatregimen", "idcatusocfdi", "idcatformapago", "idcatmetodopago",
                      "idcatexportacion",
                      // The window stamps the time of its save (the day is
                      // compared below).
                      "fechafactura", "fechavenc",
                      // The import's layout also keeps the freight on the
                      // header's freight total; the window leaves it to the
                      // freight record.
                      "fletes"})},
    {"facturas transportes", "SELECT * FROM \"facturas transportes\" WHERE idfactura = :v",
     conDeSuGuardado({"idfacturatransporte", "idfactura"})},
    {"contabilidad",
     "SELECT * FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :v ORDER BY tipomovimiento, "
     "idcuentacontable, importe",
     // Each names its own folio and carries its header's time.
     conDeSuGuardado(
         {"idcontabilidad", "nummovimiento", "iddocumento", "iddocumentoref", "numpoliza", "descripcion", "fecha"})},
    {"un número de movimiento",
     "SELECT COUNT(DISTINCT nummovimiento) AS n, SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe "
     "END) AS cuadre FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :v",
     {}},
};

// The complete capture (Monterrey to Guadalajara, sender 301 paying, truck
// 1) saved from the window, and the same route and charges as a workbook row
// replacing a printed invoice of the carrier.
TEST_F(GuiaVentanaContraImportacion, AWaybillGivesTheSameHeaderFreightAndEntry) {
    capturaCompleta(true);
    if (HasFatalFailure()) return;
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    const int porVentana = w->IDFactura;
    ASSERT_GT(porVentana, 0) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    // The provider refuses the test's document: the waybill is kept and named.
    EXPECT_TRUE(dlg->lastText().startsWith(QStringLiteral("La guía A2 quedó guardada sin timbrar: ")))
        << dlg->lastText().toStdString();
    EXPECT_TRUE(dlg->lastText().endsWith(QStringLiteral("; use \"Timbrar\" aquí o en la consulta para timbrarla.")))
        << dlg->lastText().toStdString();
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas carta porte\" WHERE idfactura = :f"), {{"f", porVentana}}),
        1);
    delete w.data();

    // The printed invoice the row replaces.
    exec(QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, idcliente, numcliente, nomcliente, rfccliente, "
                        "tipofactura, tipocomprobante, serie, numfactura, numfaccomp, eselectronica, idmoneda, "
                        "fechafactura, subtotal, totalpagar, iva, cantidadpagada, saldoapagar, tipocambio, "
                        "estadofactura, estadoregistro) SELECT idempresa, idsucursal, idcliente, numcliente, "
                        "nomcliente, rfccliente, 'Cliente', 'ingreso', 'D', 7001, 'D7001', 0, idmoneda, fechafactura, "
                        "0, 0, 0, 0, 0, 10000, 'Activo', 'Pendiente de pago' FROM facturas WHERE idfactura = :f"),
         {{"f", porVentana}});
    const auto t = [&](const char *columna) { return campo("facturas transportes", columna, porVentana); };
    const auto a = [&](const char *columna) { return importe("facturas transportes", columna, porVentana); };
    // The catalogue key of the record's id `columna` (its id `id` in `tabla`).
    const auto clave = [&](const char *columna, const char *tabla, const char *id, const char *campoClave) {
        return qv::test::textoDe(
                   business(),
                   QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :v")
                       .arg(QString::fromLatin1(campoClave), QString::fromUtf8(tabla), QString::fromLatin1(id)),
                   {{"v", t(columna)}})
            .trimmed();
    };
    const QString fecha = dia(porVentana).toString(QStringLiteral("dd/MM/yyyy"));
    ASSERT_FALSE(fecha.isEmpty());
    const QStringList fila{QStringLiteral("7001"),
                           fecha,
                           clave("idorigen", "vista_ciudades", "idciudad", "claveciudad"),
                           clave("idremitente", "clientes", "idcliente", "numcliente"),
                           QString(),
                           clave("idrecoleccion", "vista_tipos_recoleccion_entrega", "idrecoleccion", "numrecoleccion"),
                           clave("idfraccion", "\"fracciones clase\"", "idfraccion", "numfraccion"),
                           QString(),
                           clave("iddestino", "vista_ciudades", "idciudad", "claveciudad"),
                           clave("iddestinatario", "clientes", "idcliente", "numcliente"),
                           QString(),
                           clave("identrega", "vista_tipos_recoleccion_entrega", "idrecoleccion", "numrecoleccion"),
                           a("peso"),
                           a("pesoest"),
                           a("tarifafrac"),
                           a("valordeclarado"),
                           clave("idmaniobra", "vista_maniobras", "idmaniobra", "nummaniobra"),
                           clave("idtipocobro", "vista_tipos_cobro", "idtipocobro", "numtipocobro"),
                           clave("idpermisionario", "vista_permisionarios", "idpermisionario", "cvepermisionario"),
                           clave("idcamion", "vista_camiones_datos_completos", "idcamion", "numcamion"),
                           clave("idchofer", "vista_choferes_datos_completos", "idchofer", "nomchofer"),
                           a("flete"),
                           a("seguro"),
                           a("recoleccion"),
                           a("entrega"),
                           a("maniobrasc"),
                           a("maniobrasd"),
                           a("autopistas"),
                           a("libramientos"),
                           a("transbordadores"),
                           a("otros"),
                           QString(),
                           importe("facturas", "subtotal", porVentana),
                           importe("facturas", "iva", porVentana),
                           importe("facturas", "retiva", porVentana),
                           importe("facturas", "totalpagar", porVentana),
                           a("volumen"),
                           QString(),
                           QString(),
                           QString(),
                           QStringLiteral("D")};
    const QStringList e = importacion->importa(QStringLiteral("Guías"), {fila});
    EXPECT_TRUE(e.isEmpty()) << e.join(u'\n').toStdString() << dlg->texts().join(u'|').toStdString();
    const int porImportacion =
        int(uno(QStringLiteral("SELECT COALESCE(MAX(idfactura), 0) FROM facturas WHERE "
                               "tipofactura = 'Cliente' AND serie = 'D' AND numfactura = 7001")));

    qv::test::mismasFilas(business(), kGuia, porVentana, porImportacion);
    // One movement number, balanced.
    EXPECT_EQ(qv::test::filasDocumento(business(), kGuia.back(), porVentana), QStringLiteral("n=1|cuadre=0"));
    EXPECT_EQ(dia(porImportacion), dia(porVentana));
    // By design: the window's one concept line and carta porte, the
    // import's line per charge and no complement.
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE idfactura = :f"), {{"f", porVentana}}), 1);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE idfactura = :f"), {{"f", porImportacion}}),
        uno(QStringLiteral("SELECT CASE WHEN flete > 0 THEN 1 ELSE 0 END + CASE WHEN seguro > 0 THEN 1 ELSE 0 "
                           "END + CASE WHEN recoleccion > 0 THEN 1 ELSE 0 END + CASE WHEN entrega > 0 THEN 1 "
                           "ELSE 0 END + CASE WHEN maniobrasc + maniobrasd > 0 THEN 1 ELSE 0 END + CASE WHEN "
                           "autopistas > 0 THEN 1 ELSE 0 END + CASE WHEN libramientos > 0 THEN 1 ELSE 0 END + "
                           "CASE WHEN transbordadores > 0 THEN 1 ELSE 0 END + CASE WHEN otros > 0 THEN 1 ELSE 0 "
                           "END FROM \"facturas transportes\" WHERE idfactura = :f"),
            {{"f", porVentana}}));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas carta porte\" WHERE idfactura = :f"),
                  {{"f", porImportacion}}),
              0);
}

}  // namespace
