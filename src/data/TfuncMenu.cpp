// What the main menu and the company set-up ask of the library: stamping
// providers, the count of active series that decides how invoicing opens,
// the set-up lists (providers, ISR regimes, document kinds, units of
// measure), the tax declarations of the referenced-payment reports, and the
// loan-concept registration of the central database.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/TfuncListas.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"

#include <QBrush>
#include <QFont>
#include <QLocale>
#include <QRegularExpression>

namespace {

using qv::db::Query;
using qv::listas::Columna;
using qv::listas::Lee;
using qv::listas::ListasParalelas;

// Turns a missing central module into a clear exception instead of a null pointer access. The
// methods below that need the current company or the user's series go through it.
TdbmAdministrativo &loginMenu() {
    if (!dbmAdministrativo) throw std::logic_error("El módulo de datos central no está creado.");
    return *dbmAdministrativo;
}

// The procedure name is fully qualified because it lives in the central database and not in the
// firm's. The caller gives three values; pUsuario is taken from the session.
const stpw::Wrapper wAltaConceptoPres{
    .procedure = "conta_general.dbo.stpAltaConceptoPres;1",
    .params = {"pNomConceptoPres", "pNomConceptoFijoPres", "pTipoMovimiento", {"pUsuario", stpw::From::NomUsuario}},
    .codes = {{-220, "Debe proporcionar el nombre del concepto. "},
              {-221, "Ya se encuentra registrado ese nombre de concepto. "},
              {-222, "El tipo de movimiento no es válido. "},
              {-223, "No se pudo registrar el concepto de prestamo. "}},
    .defaultText = "Error desconocido. Error al registrar el concepto. ",
    .report = stpw::Report::BelowOne,
};

// The user's allowed series as the login state keeps them ("'A', 'B'"),
// back as plain values to be bound one by one.
QStringList seriesDelUsuario(const QString &lista) {
    // Matches one quoted literal at a time and treats a doubled quote as part of it. From 'A',
    // 'O''B' the captures are A and O''B, and the replacement below turns the second into O'B.
    // Text outside quotes is ignored, so a list without quotes yields no series.
    static const QRegularExpression re(QStringLiteral("'((?:[^']|'')*)'"));
    QStringList r;
    for (auto it = re.globalMatch(lista); it.hasNext();)
        r << it.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
    return r;
}

// The locale is fixed so that month names come out the same whatever the regional settings of the
// machine.
QString mayusculas(const QString &s) {
    return QLocale(QLocale::Spanish, QLocale::Mexico).toUpper(s);
}

}  // namespace

// --- Stamping providers -------------------------------------------------------

bool Tfunc::BuscaPAC(int idPAC, int &numPAC, QString &nomPAC, QString &numAutPAC, QString &userID, QString &userPass,
                     QString &urlTimbrado, bool &esPrueba) {
    // This query object is shared, so it is closed before the new id is bound and again once the
    // fields have been copied.
    Query &q = qry->PACsporID;
    q.close();
    q.bind(QStringLiteral("pIDPAC"), idPAC);
    q.open();
    // A null id is the sign that no provider was found. Every output is then reset, so a caller
    // that reuses its variables cannot go on with the credentials or address of an earlier
    // provider.
    const bool hay = !q.field(QStringLiteral("idpac")).isNull();
    numPAC = hay ? q.field(QStringLiteral("numpac")).asInteger() : 0;
    nomPAC = hay ? q.field(QStringLiteral("nompac")).asString() : QString();
    numAutPAC = hay ? q.field(QStringLiteral("numautpac")).asString() : QString();
    userID = hay ? q.field(QStringLiteral("userid")).asString() : QString();
    userPass = hay ? ClaveGuardada(q.field(QStringLiteral("userpass")).asString()) : QString();
    urlTimbrado = hay ? q.field(QStringLiteral("urltimbrado")).asString() : QString();
    esPrueba = hay && q.field(QStringLiteral("esprueba")).asBoolean();
    q.close();
    return hay;
}

int Tfunc::IDPACPorNombre(const QString &nomPAC, bool esPrueba) {
    // The name alone is not enough, since a provider may have a test and a live entry; the flag
    // separates them and the lowest id settles duplicates. The name must be the bare nompac,
    // without the PRUEBA suffix that LlenaPACs adds to its labels.
    Query q(Conexion(), QStringLiteral("SELECT idpac FROM conta_general.vista_pacs WHERE nompac = :n AND esprueba = :p "
                                       "ORDER BY idpac LIMIT 1"));
    q.bind(QStringLiteral("n"), nomPAC).bind(QStringLiteral("p"), esPrueba ? 1 : 0);
    q.open();
    return q.field(QStringLiteral("idpac")).asInteger();
}

void Tfunc::LlenaPACs(Lst &nombres, Lst &ids) {
    // The two lists stay parallel: the entry at one position in nombres has its id at the same
    // position in ids, beginning with the prompt and 0. Each row must append its values in this
    // order. A test provider X with id 7 gives "X PRUEBA" and "7".
    ListasParalelas grupo({{nombres, QStringLiteral("[Seleccione]")}, {ids, QStringLiteral("0")}});
    qv::listas::llena(Conexion(), grupo,
                      QStringLiteral("SELECT idpac, nompac, esprueba FROM conta_general.vista_pacs ORDER BY idpac"), {},
                      [](const Query &q, ListasParalelas::Fila &fila) {
                          QString nombre = qv::listas::texto(q, QStringLiteral("nompac"));
                          if (q.field(QStringLiteral("esprueba")).asBoolean()) nombre += QStringLiteral(" PRUEBA");
                          fila << std::move(nombre) << qv::listas::valor(q, QStringLiteral("idpac"));
                      });
    grupo.publica(0);
}

// --- Active series ------------------------------------------------------------

int Tfunc::CuentaSeriesActivas(const QString &nomComprobante) {
    const TdbmAdministrativo &dbm = loginMenu();
    QString filtroSeries;
    // Three cases follow. A blank list means no restriction; "'A', 'B'" gives the marks :s0 and
    // :s1; a list with text but no quoted series must match nothing, or a damaged setting would
    // open every series to the user.
    const QStringList series =
        dbm.SeriesUsuario.trimmed().isEmpty() ? QStringList() : seriesDelUsuario(dbm.SeriesUsuario);
    QStringList marcas;
    for (int i = 0; i < series.size(); ++i) marcas << QStringLiteral(":s%1").arg(i);
    if (!dbm.SeriesUsuario.trimmed().isEmpty())
        // A list that holds no series allows none.
        filtroSeries = marcas.isEmpty() ? QStringLiteral(" AND 1 = 0")
                                        : QStringLiteral(" AND serie IN (%1)").arg(marcas.join(QStringLiteral(", ")));
    // DISTINCT counts each pair of series and regime once, however many folio ranges it has: rows
    // A/1, A/1 and A/2 count as 2. The filter begins with a space because its mark touches the 1
    // before it.
    Query q(Conexion(), QStringLiteral("SELECT COUNT(*) AS cuantas FROM (SELECT DISTINCT serie, idregimen "
                                       "FROM vista_empresas_folios WHERE idempresa = :e AND nomcomprobante = :c "
                                       "AND activo = 1%1) t")
                            .arg(filtroSeries));
    q.bind(QStringLiteral("e"), dbm.IDEmpresa).bind(QStringLiteral("c"), nomComprobante);
    // The mark numbers here must run as in the loop that built them, one value for each.
    for (int i = 0; i < series.size(); ++i) q.bind(QStringLiteral("s%1").arg(i), series[i]);
    q.open();
    return q.field(QStringLiteral("cuantas")).asInteger();
}

// --- Set-up lists --------------------------------------------------------------

void Tfunc::LlenaRegimenISR(Lst &nombres, Lst &ids) {
    ListasParalelas grupo({{nombres, QStringLiteral("[Seleccione]")}, {ids, QString()}});
    qv::listas::llenaColumnas(Conexion(), grupo, {{"tiporegimenisr", Lee::Valor}, {"idregimenisr", Lee::Valor}},
                              QStringLiteral("FROM vista_regimen_isr ORDER BY tiporegimenisr"), {});
    grupo.publica(0);
}

void Tfunc::LlenaTiposComprobante(Lst &lista) {
    ListasParalelas grupo({{lista, QStringLiteral("[Seleccione]")}});
    // The table name contains a space and so needs the quotes. Only active kinds are listed, in
    // the order of their number, and no id list goes with them.
    qv::listas::llenaColumnas(Conexion(), grupo, {{"tipocomprobante", Lee::Valor}},
                              QStringLiteral("FROM conta_general.\"tipos comprobantes\" WHERE activo = 1 "
                                             "ORDER BY numtipocomprobante"),
                              {});
    grupo.publica(0);
}

void Tfunc::LlenaGridUnidadesMedida(qv::ui::Grid &grid) {
    // Column 0 holds the check box, 1 the name and 2 the hidden id. The grid's own calls take
    // column before row, while item, as in QTableWidget, takes row before column.
    grid.clearCells();
    grid.setColCount(3);
    grid.setRowCount(2);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setColWidth(0, 23);
    grid.setRowHeight(0, 21);
    grid.addCheckBox(0, 1, false);
    for (int c = 0; c < grid.colCount(); ++c) grid.setColHidden(c, false);
    grid.setCell(1, 0, QStringLiteral("Unidades de Medida"));
    grid.setCell(2, 0, QStringLiteral("IDUnidadMed"));
    grid.setColHidden(2, true);
    grid.setColWidth(1, 160);
    if (QTableWidgetItem *h = grid.item(0, 1)) h->setTextAlignment(Qt::AlignCenter);

    // Cuts the grid back to its heading so that addRow starts at row 1 and no units remain from an
    // earlier fill.
    grid.setRowCount(1);
    Query &q = qry->UnidadesMed;
    q.close();
    for (q.open(); !q.eof(); q.next()) {
        const int r = grid.addRow();
        grid.addCheckBox(0, r, false);
        grid.setCell(1, r, q.field(QStringLiteral("nomunidadmed")).asString());
        grid.setCell(2, r, q.field(QStringLiteral("idunidadmed")).asString());
    }
    q.close();
    // With no units only the heading is left, so a blank row is added to keep one row under the
    // fixed one.
    if (grid.rowCount() < 2) {
        grid.setRowCount(2);
        grid.setRow(1, {QString(), QString(), QString()});
    }
    grid.setFixedRows(1);
}

// --- Tax declarations ------------------------------------------------------------

int Tfunc::IDDeclaracionCatalogoPorNomFijo(const QString &nomDeclaracionFijo) {
    Query q(Conexion(), QStringLiteral("SELECT iddeclaracioncatalogo FROM vista_declaraciones_catalogo "
                                       "WHERE nomdeclaracionfijo = :n ORDER BY iddeclaracioncatalogo LIMIT 1"));
    q.bind(QStringLiteral("n"), nomDeclaracionFijo);
    q.open();
    return q.field(QStringLiteral("iddeclaracioncatalogo")).asInteger();
}

// The declarations are the current company's: the firm database holds those
// of every company it keeps.
int Tfunc::SiguienteMesDeclaracion(int idDeclaracionCatalogo, int ejercicio) {
    // MAX over no rows gives a single null row, hence 1 for a year without authorised
    // declarations. If the latest is March, the answer is 4, even when February is missing; after
    // December it is 13.
    Query q(Conexion(), QStringLiteral("SELECT MAX(mes) AS mes FROM declaraciones WHERE iddeclaracioncatalogo = :c "
                                       "AND ejercicio = :e AND autorizado = 1 AND idempresa = :empresa"));
    q.bind(QStringLiteral("c"), idDeclaracionCatalogo)
        .bind(QStringLiteral("e"), ejercicio)
        .bind(QStringLiteral("empresa"), loginMenu().IDEmpresa);
    q.open();
    const qv::db::Field mes = q.field(QStringLiteral("mes"));
    return mes.isNull() ? 1 : mes.asInteger() + 1;
}

// Lays out the report grid from left to right: concept names, one column for each authorised
// declaration, blank columns, and three hidden columns with type, fixed name and id. Rows come
// from the format of the declaration. The caller gets the column count, also as the return value,
// and the first free row.
int Tfunc::PreparaGridDeclaraciones(qv::ui::Grid &grid, const QString &nomDeclaracionFijo, int ejercicio, int &columnas,
                                    int &siguienteFila) {
    const bool ietu = nomDeclaracionFijo == QLatin1String("PAGO REFERENCIADO IETU");
    const int filasEncabezado = ietu ? 6 : 7;
    const int filaMes = ietu ? 2 : 3;

    // An earlier run leaves hidden columns and merged cells behind. They are undone first, since
    // the new column count may differ and would put them in the wrong places.
    for (int c = 0; c < grid.colCount(); ++c) grid.setColHidden(c, false);
    for (int r = 0; r < grid.rowCount(); ++r) grid.setRowHidden(r, false);
    grid.clearSpans();
    // Keeps the heading rows with their contents and drops the concept rows of the previous fill.
    grid.setRowCount(qMin(grid.rowCount(), filasEncabezado));
    grid.setColCount(1);

    const int idCatalogo = IDDeclaracionCatalogoPorNomFijo(nomDeclaracionFijo);
    {
        Query q(Conexion(), QStringLiteral("SELECT mes, tipodeclaracion FROM vista_declaraciones "
                                           "WHERE iddeclaracioncatalogo = :c AND ejercicio = :e AND autorizado = 1 "
                                           "AND rownumber = 1 AND idempresa = :empresa ORDER BY mes, fechapago"));
        q.bind(QStringLiteral("c"), idCatalogo)
            .bind(QStringLiteral("e"), ejercicio)
            .bind(QStringLiteral("empresa"), loginMenu().IDEmpresa);
        for (q.open(); !q.eof(); q.next()) {
            // The old count is the index of the new column. It is added before the month is
            // checked, so a row without a valid month still takes up a column, with blank
            // headings.
            const int col = grid.colCount();
            grid.setColCount(col + 1);
            const qv::db::Field tipo = q.field(QStringLiteral("tipodeclaracion"));
            QString etiqueta;
            // The register keeps a normal declaration's type blank.
            if (tipo.isNull() || tipo.asString().trimmed().isEmpty())
                etiqueta = QStringLiteral("NORMAL");
            else if (tipo.asString().trimmed().toUpper() == QLatin1String("COMPLEMENTARIA"))
                etiqueta = QStringLiteral("COMPL.");
            else
                etiqueta = tipo.asString().trimmed().toUpper();
            const int mes = q.field(QStringLiteral("mes")).asInteger();
            if (mes > 0) {
                grid.setCell(col, filaMes, mayusculas(NombreMes(mes)));
                grid.setCell(col, filaMes + 1, etiqueta);
            }
        }
    }
    grid.setColCount(grid.colCount() + 12);

    Query q(Conexion(),
            QStringLiteral("SELECT idconcepto, nomconcepto, nomconceptofijo, tipoconcepto "
                           "FROM vista_declaraciones_formato WHERE nomdeclaracionfijo = :n ORDER BY orden"));
    q.bind(QStringLiteral("n"), nomDeclaracionFijo);
    q.open();
    grid.setColCount(grid.colCount() + 4);
    // Taken after the last widening, because the hidden columns are addressed from the right. With
    // two declarations: 1 + 2 + 12 + 4 = 19, so type, fixed name and id go to columns 16, 17 and
    // 18.
    const int C = grid.colCount();
    for (; !q.eof(); q.next()) {
        const int r = grid.rowCount();
        grid.setRowCount(r + 1);
        const QString nombre = q.field(QStringLiteral("nomconcepto")).asString();
        const QString fijo = q.field(QStringLiteral("nomconceptofijo")).asString();
        const QString tipo = q.field(QStringLiteral("tipoconcepto")).asString().trimmed().toUpper();
        grid.setCell(0, r, nombre);
        grid.setCell(C - 3, r, tipo);
        grid.setCell(C - 2, r, fijo);
        grid.setCell(C - 1, r, q.field(QStringLiteral("idconcepto")).asString());
        if (QTableWidgetItem *it = grid.item(r, 0)) {
            QFont f = it->font();
            f.setBold(true);
            it->setFont(f);
        }
        // Section titles are merged across the visible columns, C - 3 of them, and shaded. PERIODO
        // is left unmerged so its cells can be used, and the capture line only gets a taller row.
        if (tipo == QLatin1String("TITULO") && nombre.trimmed().toUpper() != QLatin1String("PERIODO")) {
            if (fijo.trimmed().toUpper() != QLatin1String("LINEA CAPTURA")) {
                grid.setSpan(r, 0, 1, C - 3);
                grid.setCellColor(0, r, QColor(216, 228, 248));
            } else {
                grid.setRowHeight(r, 50);
            }
        }
    }
    for (int c = 1; c < C; ++c) grid.setColWidth(c, 75);
    // An empty row is added after the last concept, and its index tells the caller where to
    // continue.
    siguienteFila = grid.addRow();
    columnas = C;
    grid.setFixedCols(1);
    grid.setColHidden(C - 1, true);
    grid.setColHidden(C - 2, true);
    grid.setColHidden(C - 3, true);
    grid.setSpan(0, 0, 1, C);
    grid.setSpan(1, 0, 1, C);
    // In the IETU layout row 2 already holds the month names, which a merge would cover. In the
    // others the months start at row 3, so row 2 is still part of the title.
    if (!ietu) grid.setSpan(2, 0, 1, C);
    return C;
}

// --- Loan concepts ----------------------------------------------------------------

int Tfunc::AltaConceptoPres(const QString &nomConceptoPres, const QString &tipoMovimiento) {
    // The concept's fixed name is its name as registered.
    return Ejecuta(wAltaConceptoPres, {nomConceptoPres, nomConceptoPres, tipoMovimiento});
}
