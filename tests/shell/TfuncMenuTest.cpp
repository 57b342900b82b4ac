// What the main menu and the company set-up ask of the library: active
// series, stamping providers, set-up lists, declarations and loan concepts.
#include "ShellFixture.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"

#include <QComboBox>

using namespace qv;

namespace {

// Logs the demo user in before each test, so the library under test works against the firm
// database and starts with no dialog recorded and no limit on the user's series.
class TfuncMenu : public test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so it is tested again here;
        // past this point login needs the window and database objects that a skipped set-up has
        // not created.
        if (IsSkipped()) return;
        login(database::DemoData::Usuario);
        ASSERT_TRUE(onFirm());
        dlg->clear();
        // With an empty list CuentaSeriesActivas counts every active series. A test that wants the
        // limit fills the list itself.
        dbm->SeriesUsuario.clear();
    }
    // Reads one number over the program's own connection, so expected values come from the same
    // database the library reads and do not depend on how many rows the demo data holds.
    int contar(const QString &sql) {
        db::Query c(dbm->cnnAdministrativo, sql);
        c.open();
        // The first column is taken by position, so a query such as SELECT COUNT(*) needs no
        // alias.
        return c.field(c.fieldNames().value(0)).asInteger();
    }
    // Another folio record like the demo's series "A" of the kind.
    void serie(const char *comprobante, const QString &serie, const char *regimen, int activo = 1) {
        // Copies the company, branch and document type from the series "A" record, so the new row
        // differs only in what the caller passes. regimen is put into the statement as SQL text,
        // which lets it be an expression such as "idregimen + 1000"; the other arguments are bound
        // as values. Once a second "A" row exists the SELECT matches both and one call inserts two
        // rows, which a count of distinct pairs absorbs.
        db::Query q(firm(), QStringLiteral("INSERT INTO \"empresas folios\" (idempresa, idsucursal, tipocomprobante, "
                                           "nomcomprobante, folioinicial, foliofinal, serie, activo, version, "
                                           "idregimen, usuario) SELECT idempresa, idsucursal, tipocomprobante, "
                                           "nomcomprobante, 1, 999, :s, :a, '4.0', %1, 'PRUEBA' "
                                           "FROM \"empresas folios\" WHERE nomcomprobante = :c AND serie = 'A'")
                                .arg(QString::fromLatin1(regimen)));
        q.bind(QStringLiteral("s"), serie)
            .bind(QStringLiteral("a"), activo)
            .bind(QStringLiteral("c"), QString::fromUtf8(comprobante));
        q.exec();
    }
};

TEST_F(TfuncMenu, ActiveSeriesCountDistinctSeriesAndRegimeWithinTheUsersSeries) {
    const QString factura = QStringLiteral("Factura CFD");
    // With r as the demo's regime, the pairs grow from (A, r) to (A, r) and (B, r), giving 2: the
    // inactive C and the repeated (A, r) add nothing. (A, r + 1000) is a new pair although its
    // series is known, giving 3.
    EXPECT_EQ(f->CuentaSeriesActivas(factura), 1);
    EXPECT_EQ(f->CuentaSeriesActivas(QStringLiteral("Complemento Pago")), 1);
    EXPECT_EQ(f->CuentaSeriesActivas(QStringLiteral("Factura CBB")), 1);  // the demo's printed series FC
    serie("Factura CFD", QStringLiteral("B"), "idregimen");
    serie("Factura CFD", QStringLiteral("C"), "idregimen", 0);  // inactive
    serie("Factura CFD", QStringLiteral("A"), "idregimen");     // the same pair again
    EXPECT_EQ(f->CuentaSeriesActivas(factura), 2);
    serie("Factura CFD", QStringLiteral("A"), "idregimen + 1000");  // series A in a second regime
    EXPECT_EQ(f->CuentaSeriesActivas(factura), 3);
    EXPECT_EQ(f->CuentaSeriesActivas(QStringLiteral("Complemento Pago")), 1);

    struct Caso {
        const char *series;
        int cuenta;
    };
    // SeriesUsuario is a list of quoted names. 'A' gives 2 because that series is active in two
    // regimes, 'B' gives 1, and both together give 3. In the last case the doubled quote stands
    // for one quote, so the whole text is a single series name that no record has.
    for (const Caso &c : {Caso{"'A'", 2}, Caso{"'B'", 1}, Caso{"'A', 'B'", 3}, Caso{"'Z'", 0},
                          // A quote inside a series is a value, never SQL.
                          Caso{"'A'') OR (1 = 1'", 0}}) {
        dbm->SeriesUsuario = QString::fromLatin1(c.series);
        EXPECT_EQ(f->CuentaSeriesActivas(factura), c.cuenta) << c.series;
    }
}

TEST_F(TfuncMenu, StampingProvidersByIdAndByNameAndTheirLists) {
    // The id is looked up, not written as a number. The name alone does not identify a provider,
    // since the same name may exist with esprueba 0 and 1.
    const int id = contar(QStringLiteral("SELECT idpac FROM conta_general.pacs WHERE nompac = 'FEL' AND esprueba = 1"));
    ASSERT_GT(id, 0);
    int numero = -1;
    QString nombre, autorizacion, usuario, password, url;
    bool prueba = false;
    EXPECT_TRUE(f->BuscaPAC(id, numero, nombre, autorizacion, usuario, password, url, prueba));
    EXPECT_EQ(nombre, QStringLiteral("FEL"));
    EXPECT_TRUE(prueba);
    EXPECT_FALSE(url.isEmpty());
    // The variables still hold what the successful lookup left in them, so the checks below show
    // that a miss clears each output and does not leave the previous provider's data.
    EXPECT_FALSE(f->BuscaPAC(99999, numero, nombre, autorizacion, usuario, password, url, prueba));
    EXPECT_EQ(numero, 0);
    EXPECT_TRUE(nombre.isEmpty() && autorizacion.isEmpty() && usuario.isEmpty() && password.isEmpty() && url.isEmpty());
    EXPECT_FALSE(prueba);

    EXPECT_EQ(f->IDPACPorNombre(QStringLiteral("FEL"), true), id);
    // COALESCE turns "no such provider" into 0, the same value IDPACPorNombre gives on a miss, so
    // the comparison holds whether or not the demo has a FEL record with esprueba 0.
    EXPECT_EQ(f->IDPACPorNombre(QStringLiteral("FEL"), false),
              contar(QStringLiteral("SELECT COALESCE(MAX(idpac), 0) FROM conta_general.pacs "
                                    "WHERE nompac = 'FEL' AND esprueba = 0")));
    EXPECT_EQ(f->IDPACPorNombre(QStringLiteral("NO EXISTE"), true), 0);

    QComboBox combo;
    // The two lists run in parallel: position i in ids belongs to the name at position i in
    // nombres. Only the names are tied to a combo box.
    ui::Lista nombres(&combo), ids;
    f->LlenaPACs(nombres, ids);
    ASSERT_EQ(nombres.count(), ids.count());
    EXPECT_EQ(nombres.item(0), QStringLiteral("[Seleccione]"));
    EXPECT_EQ(ids.item(0), QStringLiteral("0"));
    EXPECT_EQ(nombres.itemIndex(), 0);
    // The listed name carries a " PRUEBA" suffix for a record with esprueba 1. A result of 0 would
    // be the placeholder and -1 a miss, hence the check for more than 0.
    const int i = nombres.indexOf(QStringLiteral("FEL PRUEBA"));
    ASSERT_GT(i, 0);
    EXPECT_EQ(ids.item(i), QString::number(id));
    EXPECT_EQ(nombres.count(), 1 + contar(QStringLiteral("SELECT COUNT(*) FROM conta_general.pacs")));
}

TEST_F(TfuncMenu, SetUpListsAndTheUnitsGrid) {
    QComboBox combo;
    ui::Lista regimenes(&combo), ids;
    f->LlenaRegimenISR(regimenes, ids);
    EXPECT_EQ(regimenes.item(0), QStringLiteral("[Seleccione]"));
    // The placeholder's id is empty here, whereas LlenaPACs gives it "0"; code that reads the
    // chosen id must allow for both.
    EXPECT_EQ(ids.item(0), QString());
    EXPECT_EQ(regimenes.count(), 1 + contar(QStringLiteral("SELECT COUNT(*) FROM vista_regimen_isr")));
    QStringList ordenados = regimenes.items().mid(1);
    QStringList copia = ordenados;
    std::sort(copia.begin(), copia.end());
    EXPECT_EQ(ordenados.size(), copia.size());

    QComboBox tipos;
    ui::Lista lista(&tipos);
    f->LlenaTiposComprobante(lista);
    EXPECT_EQ(lista.item(0), QStringLiteral("[Seleccione]"));
    EXPECT_GT(lista.indexOf(QStringLiteral("Factura CFD")), 0);
    EXPECT_EQ(lista.count(),
              1 + contar(QStringLiteral("SELECT COUNT(*) FROM conta_general.\"tipos comprobantes\" WHERE activo = 1")));

    ui::Grid grid;
    f->LlenaGridUnidadesMedida(grid);
    const int unidades = contar(QStringLiteral("SELECT COUNT(*) FROM vista_unidades_medida"));
    EXPECT_EQ(grid.colCount(), 3);
    // The grid keeps one row under its heading even when there are no units: 0 units give 2 rows,
    // 5 units give 6.
    EXPECT_EQ(grid.rowCount(), 1 + std::max(unidades, 1));
    // Cells are addressed as column, then row. Column 0 carries the check box, column 1 the name
    // and the hidden column 2 a positive number.
    EXPECT_EQ(grid.cell(1, 0), QStringLiteral("Unidades de Medida"));
    EXPECT_TRUE(grid.isColHidden(2));
    EXPECT_EQ(grid.fixedRows(), 1);
    if (unidades > 0) {
        EXPECT_TRUE(grid.hasCheckBox(0, 1));
        EXPECT_FALSE(grid.isChecked(0, 1));
        EXPECT_FALSE(grid.cell(1, 1).isEmpty());
        EXPECT_GT(grid.cell(2, 1).toInt(), 0);
    }
}

TEST_F(TfuncMenu, DeclarationsNextMonthAndTheReferencedPaymentGrid) {
    const QString iva = QStringLiteral("PAGO REFERENCIADO IVA");
    const int id = f->IDDeclaracionCatalogoPorNomFijo(iva);
    ASSERT_GT(id, 0);
    EXPECT_EQ(f->IDDeclaracionCatalogoPorNomFijo(QStringLiteral("NO EXISTE")), 0);
    // Nothing is filed for 2031 yet, so the next month to declare is January.
    EXPECT_EQ(f->SiguienteMesDeclaracion(id, 2031), 1);

    // Prepares a grid as its caller must hand it over, with one column and seven heading rows, and
    // returns the column count after checking that it equals the one written to columnas.
    // siguiente must be the index of the grid's last row.
    auto preparada = [&](ui::Grid &g) {
        g.setColCount(1);
        g.setRowCount(7);
        for (int r = 0; r < 7; ++r) g.setCell(0, r, QStringLiteral("ENCABEZADO %1").arg(r));
        int columnas = 0, siguiente = 0;
        const int c = f->PreparaGridDeclaraciones(g, iva, 2031, columnas, siguiente);
        EXPECT_EQ(c, columnas);
        EXPECT_EQ(siguiente, g.rowCount() - 1);
        return c;
    };
    ui::Grid vacia;
    // One label column, twelve months and four trailing columns make 17, with indexes 0 to 16; the
    // last three of them are hidden.
    EXPECT_EQ(preparada(vacia), 1 + 12 + 4);
    // The headings put in beforehand must survive the resizing.
    EXPECT_EQ(vacia.cell(0, 6), QStringLiteral("ENCABEZADO 6"));
    for (int c = 14; c < 17; ++c) EXPECT_TRUE(vacia.isColHidden(c)) << c;
    EXPECT_EQ(vacia.columnSpan(0, 0), 17);

    // March filed twice (normal and complementary), authorised; another
    // company's declaration of the year does not count.
    auto declara = [&](int empresa, int mes, const char *tipo, int autorizado) {
        db::Query q(firm(), QStringLiteral("INSERT INTO declaraciones (iddeclaracioncatalogo, idempresa, idsucursal, "
                                           "ejercicio, mes, tipodeclaracion, autorizado, fechapago, usuario) "
                                           "VALUES (:c, :e, 1, 2031, :m, :t, :a, '2031-04-10 00:00:00', 'PRUEBA')"));
        q.bind(QStringLiteral("c"), id)
            .bind(QStringLiteral("e"), empresa)
            .bind(QStringLiteral("m"), mes)
            .bind(QStringLiteral("t"), QString::fromLatin1(tipo))
            .bind(QStringLiteral("a"), autorizado);
        q.exec();
    };
    declara(dbm->IDEmpresa, 3, "", 1);
    declara(dbm->IDEmpresa, 3, "Complementaria", 1);
    declara(dbm->IDEmpresa, 5, "", 0);
    declara(dbm->IDEmpresa + 50, 11, "", 1);
    // March is the last month that counts, so April follows. Counting the unauthorised May would
    // give 6, and the other company's November would give 12.
    EXPECT_EQ(f->SiguienteMesDeclaracion(id, 2031), 4);

    ui::Grid g;
    const int c = preparada(g);
    // Each of the two March filings gets a column of its own between the labels and the twelve
    // months: 1 + 2 + 12 + 4 = 19. The unauthorised and the foreign declaration get none.
    EXPECT_EQ(c, 1 + 2 + 12 + 4);
    EXPECT_EQ(g.cell(1, 3), QStringLiteral("MARZO"));
    EXPECT_EQ(g.cell(2, 3), QStringLiteral("MARZO"));
    // Sorted because the order of the two March columns is not part of the expectation. An empty
    // tipodeclaracion is shown as NORMAL.
    QStringList etiquetas{g.cell(1, 4), g.cell(2, 4)};
    etiquetas.sort();
    EXPECT_EQ(etiquetas, (QStringList{QStringLiteral("COMPL."), QStringLiteral("NORMAL")}));
    // Concept rows with their hidden type, fixed name and id.
    for (int r = 7; r < g.rowCount() - 1; ++r) {
        EXPECT_FALSE(g.cell(0, r).isEmpty());
        EXPECT_GT(g.cell(c - 1, r).toInt(), 0);
    }
    // Seven heading rows and the last row are not concepts, so ten concepts would make a grid of
    // 18 rows.
    EXPECT_EQ(g.rowCount() - 1 - 7, contar(QStringLiteral("SELECT COUNT(*) FROM vista_declaraciones_formato "
                                                          "WHERE nomdeclaracionfijo = 'PAGO REFERENCIADO IVA'")));
}

TEST_F(TfuncMenu, LoanConceptRegistration) {
    // Set by hand so that the usuario column can be compared with a known value at the end.
    dbm->NomUsuario = QStringLiteral("ADMIN");
    const int id = f->AltaConceptoPres(QStringLiteral("Seguro del préstamo"), QStringLiteral("Cargo"));
    ASSERT_GT(id, 0) << f->MensajeError.toStdString();
    db::Query q(dbm->cnnAdministrativo, QStringLiteral("SELECT nomconceptopres, nomconceptofijopres, tipomovimiento, "
                                                       "usuario FROM conta_general.\"conceptos prestamo\" "
                                                       "WHERE idconceptopres = :id"));
    q.bind(QStringLiteral("id"), id);
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("nomconceptopres")).asString(), QStringLiteral("Seguro del préstamo"));
    EXPECT_EQ(q.field(QStringLiteral("nomconceptofijopres")).asString(), QStringLiteral("Seguro del préstamo"));
    EXPECT_EQ(q.field(QStringLiteral("tipomovimiento")).asString(), QStringLiteral("Cargo"));
    EXPECT_EQ(q.field(QStringLiteral("usuario")).asString(), QStringLiteral("ADMIN"));

    struct Caso {
        const char *nombre, *movimiento;
        int codigo;
        const char *mensaje;
    };
    // A positive result is the new id and a negative one a refusal with its text in MensajeError.
    // The first case needs the registration above: it repeats the name with another movement type
    // and is still refused, so the name alone must be unique. A name of blanks counts as missing.
    // The messages are compared whole, trailing space included.
    for (const Caso &c :
         {Caso{"Seguro del préstamo", "Abono", -221, "Ya se encuentra registrado ese nombre de concepto. "},
          Caso{"Otro", "Ninguno", -222, "El tipo de movimiento no es válido. "},
          Caso{"  ", "Cargo", -220, "Debe proporcionar el nombre del concepto. "}}) {
        EXPECT_EQ(f->AltaConceptoPres(QString::fromUtf8(c.nombre), QString::fromLatin1(c.movimiento)), c.codigo);
        EXPECT_EQ(f->MensajeError, QString::fromUtf8(c.mensaje));
    }
}

}  // namespace
