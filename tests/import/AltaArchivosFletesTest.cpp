// The import window's freight masters on the demo firm: permit holders and
// drivers numbered inside their record, trucks registered under their number
// with their driver and permit holder assigned, and the rows refused with
// nothing of themselves left.
#include "tests/import/AltaArchivosSoporte.h"

#include "import/TiposArchivo.h"
#include "platform/db/ProcedureRegistry.h"

namespace {

using qv::test::AltaArchivos;

class AltaArchivosFletes : public AltaArchivos {
protected:
    void SetUp() override {
        AltaArchivos::SetUp();
        if (IsSkipped()) return;
        dbm().ClaveEmpresa = QStringLiteral("TRANSPORTES");
    }
    // A fresh window, the type chosen, its workbook sent to the grid and
    // "Guardar" clicked.
    void importa(const char *tipo, const QList<QStringList> &filas) {
        if (w) delete w.data();
        dlg->clear();
        abre();
        const QString t = QString::fromUtf8(tipo);
        eligeTipo(t);
        carga(libro(QStringLiteral("fletes.xlsx"), qv::importacion::Plantilla(t, false), filas));
        guarda();
    }
    qint64 cuenta(const char *tabla, const char *columna, const QVariant &valor) {
        return uno(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = :v AND idempresa = 1")
                       .arg(QString::fromLatin1(tabla), QString::fromLatin1(columna)),
                   {{"v", valor}});
    }
};

QStringList chofer(const char *numero, const char *paterno, const char *materno, const char *nombre,
                   const char *completo) {
    return {QStringLiteral("Operador"),  QString::fromUtf8(numero),   QStringLiteral("PELJ800101AB1"),
            QStringLiteral("Física"),    QString::fromUtf8(paterno),  QString::fromUtf8(materno),
            QString::fromUtf8(nombre),   QString::fromUtf8(completo), QStringLiteral("REFORMA"),
            QStringLiteral("CENTRO"),    QStringLiteral("10"),        QString(),
            QStringLiteral("TOLUCA"),    QStringLiteral("MEXICO"),    QStringLiteral("50000"),
            QStringLiteral("7221234567")};
}

QStringList camion(const char *clave, const char *permisionario, const char *numero, const char *numChofer,
                   const char *nomChofer, const char *fecha = "") {
    return {QString::fromUtf8(clave),     QString::fromUtf8(permisionario), QString::fromUtf8(numero),
            QString::fromUtf8(numChofer), QString::fromUtf8(nomChofer),     QStringLiteral("ABC1234"),
            QStringLiteral("MOT-77"),     QStringLiteral("KENWORTH"),       QStringLiteral("RFV-9"),
            QStringLiteral("2020"),       QString::fromUtf8(fecha)};
}

// Permit holders take the branch's next numbers, drivers the number of their
// row (the next one when blank) and the three name parts when the full name
// is blank; a new truck is registered under its number with the driver and
// permit holder of its row, a known truck only gets the new assignment (its
// permit holder found by name when the key is blank), and a row without
// driver leaves the truck alone.
TEST_F(AltaArchivosFletes, PermitHoldersDriversAndTrucksLand) {
    const qint64 antes =
        uno(QStringLiteral("SELECT COALESCE(MAX(numpermisionario), 0) AS n FROM permisionarios WHERE idempresa = 1"));
    importa("Permisionarios", {{"ZP1", "PERMISIONARIO UNO", "10", "Física", "PEUN800101AB1", ""},
                               {"ZP2", "TRANSPORTES DOS SA", "5.5", "Moral", "TDS900101AB2", ""}});
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT numpermisionario, cvepermisionario, nompermisionario, porccomision FROM "
                                   "permisionarios WHERE cvepermisionario LIKE 'ZP%' ORDER BY numpermisionario")),
              QStringLiteral("%1:ZP1:PERMISIONARIO UNO:100000,%2:ZP2:TRANSPORTES DOS SA:55000")
                  .arg(antes + 1)
                  .arg(antes + 2));

    importa("Choferes",
            {chofer("9101", "PEREZ", "LOPEZ", "JUAN", ""), chofer("", "GOMEZ", "RUIZ", "ANA", "ANA GOMEZ R")});
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT nomchofer FROM choferes WHERE numchofer = 9101 AND idempresa = 1")),
              QStringLiteral("PEREZ LOPEZ JUAN"));
    EXPECT_EQ(texto(QStringLiteral("SELECT pais FROM choferes WHERE numchofer = 9101 AND idempresa = 1")),
              QStringLiteral("México"));
    const qint64 numAna = uno(QStringLiteral("SELECT numchofer FROM choferes WHERE nomchofer = 'ANA GOMEZ R'"));
    EXPECT_EQ(numAna, uno(QStringLiteral("SELECT MAX(numchofer) AS n FROM choferes WHERE idempresa = 1")));
    EXPECT_GT(numAna, 0);

    importa("Camiones", {camion("ZP1", "", "9901", "9101", "", "15/03/2026"),
                         camion("", "TRANSPORTES DOS SA", "9901", "", "ANA GOMEZ R"), camion("", "", "9902", "", "")});
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT numcamion, clavecamion, tipocamion, marca, modelo, motor, rfv, placas FROM "
                                   "camiones WHERE numcamion IN (9901, 9902) AND idempresa = 1 ORDER BY numcamion")),
              QStringLiteral("9901:9901::KENWORTH:2020:MOT-77:RFV-9:ABC1234,9902:9902::KENWORTH:2020:MOT-77:RFV-9:"
                             "ABC1234"));
    const QString asignaciones = QStringLiteral(
        "SELECT ch.nomchofer, p.cvepermisionario, cc.esactivo FROM \"camiones choferes\" cc JOIN camiones c ON "
        "c.idcamion = cc.idcamion JOIN choferes ch ON ch.idchofer = cc.idchofer LEFT JOIN permisionarios p ON "
        "p.idpermisionario = cc.idpermisionario WHERE c.numcamion = %1 AND c.idempresa = 1 ORDER BY "
        "cc.idcamionchofer");
    // Each driver row assigns the driver, then the driver with the permit
    // holder; the last assignment is the active one.
    EXPECT_EQ(filas(asignaciones.arg(9901)),
              QStringLiteral("PEREZ LOPEZ JUAN::0,PEREZ LOPEZ JUAN:ZP1:0,ANA GOMEZ R:ZP1:0,ANA GOMEZ R:ZP2:1"));
    EXPECT_EQ(filas(asignaciones.arg(9902)), QString());
    EXPECT_EQ(texto(QStringLiteral("SELECT c.fecha FROM \"camiones choferes\" c JOIN camiones k ON k.idcamion = "
                                   "c.idcamion WHERE k.numcamion = 9901 ORDER BY c.idcamionchofer LIMIT 1"))
                  .left(10),
              QStringLiteral("2026-03-15"));
}

// Each imported driver gets, as the driver catalogue gives one, his own
// subaccount under "DOCUMENTOS POR COBRAR", named after him, numbered after
// the last one there and bound to him as "CHOFER" (his documents-receivable
// account); two drivers take the next two positions.
TEST_F(AltaArchivosFletes, EachDriverGetsHisDocumentsReceivableSubaccount) {
    const int mayor = f().IDCuentaPorNomFijo(QStringLiteral("DOCUMENTOS POR COBRAR"));
    ASSERT_GT(mayor, 0);
    const qint64 ultima = uno(QStringLiteral("SELECT COALESCE(MAX(posicion), 0) FROM \"catalogo cuentas contables\" "
                                             "WHERE idctamayor = :m AND esctamayor = 0"),
                              {{"m", mayor}});
    importa("Choferes",
            {chofer("9171", "SALAS", "PONCE", "RAUL", ""), chofer("9172", "VEGA", "CRUZ", "ELSA", "ELSA VEGA C")});
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT ch.numchofer, s.nomcuentacontable, s.posicion - %1 AS p FROM "
                                   "vista_choferes_datos_completos ch JOIN \"catalogo cuentas contables\" s ON "
                                   "s.idcuentacontable = ch.idcuentadocporcob WHERE ch.numchofer IN (9171, 9172) AND "
                                   "ch.idempresa = 1 AND s.idctamayor = %2 ORDER BY ch.numchofer")
                        .arg(ultima)
                        .arg(mayor)),
              QStringLiteral("9171:SALAS PONCE RAUL:1,9172:ELSA VEGA C:2"));
}

// Each refused row: its error row, nothing of its record (a new truck goes
// with its failed assignment), the rows before it kept and the run ended.
TEST_F(AltaArchivosFletes, RefusedRowsLeaveNothingOfTheirRecord) {
    importa("Permisionarios", {{"ZQ1", "PERMISIONARIO Q", "0", "Física", "PEQU800101AB1", ""}});
    importa("Choferes", {chofer("9121", "RUIZ", "SOTO", "LUIS", "")});
    ASSERT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    bool falla = false;
    qv::db::ScopedProcedureHook gancho([&](const qv::db::ProcedureInfo &p, qv::db::Connection &) -> std::optional<int> {
        if (falla && p.name.startsWith(QStringLiteral("stpAltaCamionPermisionarioChofer"))) return -205;
        return std::nullopt;
    });
    struct Caso {
        const char *nombre, *tipo;
        QList<QStringList> filas;
        QString error;
        const char *tabla, *columna;
        QVariant valorBueno, valorMalo;
        bool fallaAsignacion = false;
    };
    const QList<Caso> casos{
        {"chofer desconocido",
         "Camiones",
         {camion("", "", "9911", "", ""), camion("", "", "9912", "777777", "")},
         QStringLiteral("9912|777777  |No se encontró el chofer '777777' de la empresa. "),
         "camiones",
         "numcamion",
         9911,
         9912},
        {"chofer desconocido por nombre",
         "Camiones",
         {camion("", "", "9913", "9121", ""), camion("", "", "9914", "", "NADIE")},
         QStringLiteral("9914|  NADIE|No se encontró el chofer 'NADIE' de la empresa. "),
         "camiones",
         "numcamion",
         9913,
         9914},
        {"permisionario desconocido",
         "Camiones",
         {camion("ZQ1", "", "9915", "9121", ""), camion("ZNO", "", "9916", "9121", "")},
         QStringLiteral("9916|9121  |No se encontró el permisionario 'ZNO' de la empresa. "),
         "camiones",
         "numcamion",
         9915,
         9916},
        {"camión sin número",
         "Camiones",
         {camion("", "", "9917", "", ""), camion("", "", "", "9121", "")},
         QStringLiteral("|9121  |Capture el número del camión (un número mayor a 0). "),
         "camiones",
         "numcamion",
         9917,
         0},
        {"asignación rehusada",
         "Camiones",
         {camion("", "", "9918", "", ""), camion("ZQ1", "", "9919", "9121", "")},
         QStringLiteral("9919|9121  |No se pudo registrar la nueva asignación en la tabla principal. "),
         "camiones",
         "numcamion",
         9918,
         9919,
         true},
        {"número de chofer repetido",
         "Choferes",
         {chofer("9122", "UNO", "DOS", "TRES", ""), chofer("9121", "OTRO", "CHOFER", "MAS", "")},
         QStringLiteral("9121|OTRO CHOFER MAS|Ya se encuentra un chofer con el número 9121. "),
         "choferes",
         "nomchofer",
         QStringLiteral("UNO DOS TRES"),
         QStringLiteral("OTRO CHOFER MAS")},
        {"número de chofer que no es número",
         "Choferes",
         {chofer("9123", "CUATRO", "CINCO", "SEIS", ""), chofer("91x", "SIETE", "OCHO", "NUEVE", "")},
         QStringLiteral("91x|SIETE OCHO NUEVE|La celda de la fila 2, columna B ('91x') no es un número entero válido."),
         "choferes",
         "nomchofer",
         QStringLiteral("CUATRO CINCO SEIS"),
         QStringLiteral("SIETE OCHO NUEVE")},
        {"clave de permisionario repetida",
         "Permisionarios",
         {{"ZQ2", "PERMISIONARIO R", "0", "Física", "PERR800101AB1", ""},
          {"ZQ1", "PERMISIONARIO S", "0", "Física", "PESS800101AB1", ""}},
         QStringLiteral("ZQ1|PERMISIONARIO S|Ya se encuentra ese clave para un permisionario. "),
         "permisionarios",
         "nompermisionario",
         QStringLiteral("PERMISIONARIO R"),
         QStringLiteral("PERMISIONARIO S")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        falla = c.fallaAsignacion;
        // A third row after the refused one is never reached.
        QList<QStringList> filas = c.filas;
        filas << (QString::fromUtf8(c.tipo) == u"Camiones" ? camion("", "", "9930", "", "")
                  : QString::fromUtf8(c.tipo) == u"Choferes"
                      ? chofer("9130", "NUNCA", "LEIDO", "X", "")
                      : QStringList{"ZQ9", "NUNCA LEIDO", "0", "Física", "", ""});
        importa(c.tipo, filas);
        falla = false;
        EXPECT_EQ(errores(), QStringList{c.error});
        EXPECT_EQ(cuenta(c.tabla, c.columna, c.valorBueno), 1);
        EXPECT_EQ(cuenta(c.tabla, c.columna, c.valorMalo), 0);
    }
    EXPECT_EQ(cuenta("camiones", "numcamion", 9930), 0);
    EXPECT_EQ(cuenta("choferes", "numchofer", 9130), 0);
    EXPECT_EQ(cuenta("permisionarios", "cvepermisionario", QStringLiteral("ZQ9")), 0);
    // The refused assignment took its driver assignment and the truck with it.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"camiones choferes\" cc JOIN camiones c ON c.idcamion = "
                                 "cc.idcamion WHERE c.numcamion = 9919")),
              0);
}

// Load reports: cities by key (an unknown origin passes 0), permit holder,
// truck and driver by key and number, one date and time for the run; a
// truck the company lacks refuses its row and ends the run.  Their waybills
// go on a report only when both report and invoice are found.
TEST_F(AltaArchivosFletes, LoadReportsAndTheirWaybills) {
    const QString estado = texto(QStringLiteral(
        "SELECT nomentidadfederativa FROM vista_entidades_federativas ORDER BY identidadfederativa LIMIT 1"));
    importa("Ciudades", {{"ZLD", "CIUDAD DESTINO", "1", "10", estado, ""}});
    importa("Permisionarios", {{"ZL1", "PERMISIONARIO L", "0", "Física", "PELL800101AB1", ""}});
    importa("Choferes", {chofer("9141", "LARA", "MORA", "LEON", "")});
    importa("Camiones", {camion("", "", "9941", "", "")});
    ASSERT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    importa("Informe de Carga", {{"7001", "ZLD", "NOEXISTE", "ZL1", "9941", "9141"},
                                 {"7002", "ZLD", "ZLD", "ZL1", "9941", "9141"},
                                 {"7003", "ZLD", "ZLD", "ZL1", "9949", "9141"},
                                 {"7004", "ZLD", "ZLD", "ZL1", "9941", "9141"}});
    EXPECT_EQ(errores(),
              QStringList{QStringLiteral("7003|ZL1|9949|ZLD|No se encontró el camión 9949 de la empresa. ")});
    EXPECT_EQ(
        filas(QStringLiteral(
            "SELECT i.numinforme, CASE WHEN i.idorigen = 0 THEN 'sin origen' ELSE o.claveciudad END AS origen, "
            "d.claveciudad AS destino, p.cvepermisionario, c.numcamion, ch.numchofer FROM \"informe carga\" i JOIN "
            "ciudades d ON d.idciudad = i.iddestino LEFT JOIN ciudades o ON o.idciudad = i.idorigen JOIN "
            "permisionarios p ON p.idpermisionario = i.idpermisionario JOIN camiones c ON c.idcamion = "
            "i.idcamion JOIN choferes ch ON ch.idchofer = i.idchofer WHERE i.numinforme >= 7001 ORDER BY "
            "i.numinforme")),
        QStringLiteral("7001:sin origen:ZLD:ZL1:9941:9141,7002:ZLD:ZLD:ZL1:9941:9141"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT fecha) AS n FROM \"informe carga\" WHERE numinforme >= 7001")),
              1);

    exec(
        QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, tipofactura, serie, numfactura, eselectronica, "
                       "fechafactura) VALUES (1, 1, 'Cliente', '', 88001, 0, '2026-03-10 00:00:00')"));
    importa("Informe de Carga Detalles", {{"7001", "88001"}, {"7999", "88001"}, {"7002", "88999"}});
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT i.numinforme, f.numfactura FROM \"informe carga detalles\" d JOIN "
                                   "\"informe carga\" i ON i.idinformecarga = d.idinformecarga JOIN facturas f ON "
                                   "f.idfactura = d.idfactura WHERE i.numinforme >= 7001")),
              QStringLiteral("7001:88001"));
}

}  // namespace
