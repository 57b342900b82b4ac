/*
 * Completes four catalogue tables from one CSV. The file is first gathered into maps by key; the
 * keys already stored are then read, the missing rows of all four levels are worked out in memory
 * in a single pass, and they are inserted in batches. Reading the tables and inserting share one
 * transaction, committed after the last batch. Stored rows are not altered, so a second run finds
 * nothing to add.
 */
#include "tests/support/ClavesProdServCompletas.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/CfdiTestSupport.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace qv::test {

namespace {

// One CSV line: fields split at commas outside double quotes, "" a quote.
QStringList camposCsv(const QString &linea) {
    // Reads one character at a time, with entreComillas telling whether a comma separates or is
    // text. The line a,"b, ""c""",d gives three fields: a, then b, "c", then d.
    QStringList campos;
    QString campo;
    bool entreComillas = false;
    for (int i = 0; i < linea.size(); ++i) {
        const QChar c = linea.at(i);
        if (entreComillas) {
            // The doubled quote must be tested before the single one, or its first half would
            // close the field. The extra ++i steps over the second half.
            if (c == QLatin1Char('"') && i + 1 < linea.size() && linea.at(i + 1) == QLatin1Char('"')) {
                campo += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                entreComillas = false;
            } else {
                campo += c;
            }
        } else if (c == QLatin1Char('"')) {
            entreComillas = true;
        } else if (c == QLatin1Char(',')) {
            campos << campo;
            campo.clear();
        } else {
            campo += c;
        }
    }
    // No comma follows the last field, so it is added here; an empty line therefore gives one
    // empty field, not none.
    campos << campo;
    return campos;
}

// Texts are never NULL in the catalogue tables: an empty field is the empty text.
QString texto(const QString &s) {
    // A null QString can reach the database as NULL, and value() gives one for a column the row
    // lacks. The literal is empty but not null.
    return s.isNull() ? QStringLiteral("") : s;
}

// Only the first column is read, so the statement must select the key there. Trimming lets a key
// stored with padding match the CSV's.
QSet<QString> existentes(db::Connection &cnn, const QString &sql) {
    QSet<QString> s;
    db::Query q(cnn, sql);
    for (q.open(); !q.eof(); q.next()) s.insert(q.field(q.fieldNames().first()).asString().trimmed());
    return s;
}

// Rows inserted a few hundred per statement: one round trip each on
// PostgreSQL instead of one per key.
void insertaEnLotes(db::Connection &cnn, const QString &tabla, const QStringList &columnas,
                    const std::vector<QVariantList> &filas) {
    // With the four columns used at most here, a full batch binds 250 × 4 = 1,000 parameters.
    constexpr size_t kLote = 250;
    for (size_t inicio = 0; inicio < filas.size(); inicio += kLote) {
        // The last batch takes what is left: 600 rows go as 250, 250 and 100. With no rows the
        // loop does not run and no statement is sent.
        const size_t fin = std::min(filas.size(), inicio + kLote);
        QStringList valores;
        for (size_t f = inicio; f < fin; ++f) {
            QStringList marcas;
            // Parameters are numbered within the batch, so row 250 is v0_0 of the second
            // statement. The bind below must build the names by the same formula.
            for (int c = 0; c < columnas.size(); ++c) marcas << QStringLiteral(":v%1_%2").arg(f - inicio).arg(c);
            valores << QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        db::Query q(cnn, QStringLiteral("INSERT INTO \"%1\" (%2) VALUES %3")
                             .arg(tabla, columnas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
        // Each row must hold its values in the order of columnas, and at least as many.
        for (size_t f = inicio; f < fin; ++f)
            for (int c = 0; c < columnas.size(); ++c)
                q.bind(QStringLiteral("v%1_%2").arg(f - inicio).arg(c), filas[f][c]);
        q.exec();
    }
}

}  // namespace

int cargaClavesProdServCompletas(db::Connection &firm) {
    QFile archivo(satPath(QStringLiteral("catalogs/full/c_ClaveProdServ.csv")));
    if (!archivo.open(QIODevice::ReadOnly))
        throw std::runtime_error("no se puede leer " + archivo.fileName().toStdString());
    // Lines are cut before quotes are looked at, so each record must stand on one line.
    const QStringList lineas = QString::fromUtf8(archivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList cabecera = camposCsv(lineas.value(0).trimmed());
    // Columns are found by their header, so their order in the file is free. An absent one gives
    // -1, for which value() returns an empty text; without "id" every row would be skipped below.
    const int cId = int(cabecera.indexOf(QStringLiteral("id"))),
              cTexto = int(cabecera.indexOf(QStringLiteral("texto"))),
              cSimilares = int(cabecera.indexOf(QStringLiteral("similares")));

    QMap<QString, QString> claves;  // key → description, in key order
    QHash<QString, QString> similares;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const QStringList f = camposCsv(lineas.at(i).trimmed());
        const QString clave = f.value(cId).trimmed();
        // Only keys of eight characters count, which also drops blank rows. A repeated key keeps
        // its last row, since insert() replaces.
        if (clave.size() != 8) continue;
        claves.insert(clave, texto(f.value(cTexto).trimmed()));
        similares.insert(clave, texto(f.value(cSimilares).trimmed()));
    }

    db::Transaction t(firm);
    const QSet<QString> hay = existentes(firm, QStringLiteral("SELECT claveprodserv FROM \"cat claveprodserv\""));
    const QSet<QString> clases = existentes(firm, QStringLiteral("SELECT claveclase FROM \"cat clase\""));
    const QSet<QString> grupos = existentes(firm, QStringLiteral("SELECT clavegrupo FROM \"cat grupo\""));
    const QSet<QString> divisiones = existentes(firm, QStringLiteral("SELECT clavedivision FROM \"cat division\""));
    std::vector<QVariantList> nuevasClaves, nuevasClases, nuevosGrupos, nuevasDivisiones;
    // One set serves classes, groups and divisions: their keys have six, four and two characters
    // and cannot collide.
    QSet<QString> vistas;
    const QString usuario = QStringLiteral("ADMIN");
    // Ascending key order decides the names: the first key met of a new group or division gives it
    // its own. Keys the firm already has are walked too, so a missing parent of theirs is still
    // added.
    for (auto it = claves.cbegin(); it != claves.cend(); ++it) {
        const QString &k = it.key();
        if (!hay.contains(k)) nuevasClaves.push_back({k, it.value(), similares.value(k), usuario});
        // 10101502 gives class 101015, group 1010 and division 10.
        const QString clase = k.left(6), grupo = k.left(4), division = k.left(2);
        // The class is named by its "00" key, 10101500 in that example, or by the key at hand when
        // the file has no such row.
        const QString nomClase = claves.value(clase + QStringLiteral("00"), it.value());
        if (!clases.contains(clase) && !vistas.contains(clase)) nuevasClases.push_back({clase, nomClase, usuario});
        if (!grupos.contains(grupo) && !vistas.contains(grupo)) nuevosGrupos.push_back({grupo, nomClase, usuario});
        if (!divisiones.contains(division) && !vistas.contains(division))
            nuevasDivisiones.push_back(
                {division.toInt() >= 70 ? QStringLiteral("Servicio") : QStringLiteral("Producto"), division, nomClase,
                 usuario});
        // Marked only after the three tests above, which must still see this key's parents as new.
        vistas << clase << grupo << division;
    }
    insertaEnLotes(firm, QStringLiteral("cat claveprodserv"),
                   {QStringLiteral("claveprodserv"), QStringLiteral("descripcion"), QStringLiteral("similares"),
                    QStringLiteral("usuario")},
                   nuevasClaves);
    insertaEnLotes(firm, QStringLiteral("cat clase"),
                   {QStringLiteral("claveclase"), QStringLiteral("nomclase"), QStringLiteral("usuario")}, nuevasClases);
    insertaEnLotes(firm, QStringLiteral("cat grupo"),
                   {QStringLiteral("clavegrupo"), QStringLiteral("nomgrupo"), QStringLiteral("usuario")}, nuevosGrupos);
    insertaEnLotes(firm, QStringLiteral("cat division"),
                   {QStringLiteral("tipo"), QStringLiteral("clavedivision"), QStringLiteral("nomdivision"),
                    QStringLiteral("usuario")},
                   nuevasDivisiones);
    t.commit();
    // After so many new rows the planner's statistics are stale; ANALYZE renews them for the
    // queries that follow.
    firm.execute(QStringLiteral("ANALYZE"));
    // Counts the whole table, so keys the firm had that are not in the file are included.
    db::Query n(firm, QStringLiteral("SELECT COUNT(*) AS n FROM \"cat claveprodserv\""));
    n.open();
    return n.field(QStringLiteral("n")).asInteger();
}

}  // namespace qv::test
