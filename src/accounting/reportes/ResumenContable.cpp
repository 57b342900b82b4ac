/*
 * Builds the accounting block at the foot of a report grid in two passes. The first reads the
 * grouped ledger lines into a list and adds up their cargo and abono per major account in a hash.
 * The second walks that list, writing a heading row when the major account changes and then a row
 * for the subaccount. Two passes are needed because a heading stands above its subaccounts but
 * shows sums known only after all of them are read.
 */
#include "accounting/reportes/ResumenContable.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/money/Currency.h"
#include "platform/sheet/ModeloRejilla.h"

#include <QHash>
#include <QStringList>

namespace qv::reportes {

int ResumenContable(ModeloRejilla *m, int columna, const QString &documento, const QList<qint64> &ids) {
    using qv::Currency;
    // The four columns are consecutive: with columna = 2 the amounts fall in columns 3, 4 and 5.
    const int nombre = columna, parcial = columna + 1, cargo = columna + 2, abono = columna + 3;
    m->agregaFila();
    const int contabilidad = m->agregaFila();
    m->ponCelda(parcial, contabilidad, QStringLiteral("CONTABILIDAD"));
    m->ponNegrita(contabilidad);
    m->ponCentrada(contabilidad);
    const int titulos = m->agregaFila();
    m->ponCelda(parcial, titulos, QStringLiteral("Parcial"));
    m->ponCelda(cargo, titulos, QStringLiteral("CARGOS"));
    m->ponCelda(abono, titulos, QStringLiteral("ABONOS"));
    m->ponNegrita(titulos);
    m->ponCentrada(titulos);
    // One line of the query: a subaccount and its amount, with the id that finds the major
    // account's sums and the position that tells when the major account changes.
    struct Grupo {
        qint64 idMayor, posMayor;
        QString nomMayor, nomCuenta;
        Currency importe;
    };
    QList<Grupo> grupos;
    QHash<qint64, std::pair<Currency, Currency>> porMayor;
    // An empty list would give IN (), which is not valid SQL, so the query is skipped; the
    // headings and the sums row are still written.
    if (!ids.isEmpty()) {
        QStringList marcas;
        // Two ids give ":d0, :d1". The same text fills both IN lists, since arg replaces every %1,
        // and only marker names enter the SQL, with the ids bound below.
        for (int i = 0; i < ids.size(); ++i) marcas << QStringLiteral(":d%1").arg(i);
        const QString en = marcas.join(QStringLiteral(", "));
        qv::db::Query q(
            func->Conexion(),
            QStringLiteral(
                "SELECT idctamayor, posicionctamayor, numctamayor, nomctamayor, nomctamayorfijo, esctamayor, "
                "idcuentacontable, posicion, nomcuentacontable, nomcuentafijo, tipomovimiento, naturaleza, "
                "CAST(SUM(importe) AS BIGINT) AS importe, CAST(SUM(cargo) AS BIGINT) AS cargo, "
                "CAST(SUM(abono) AS BIGINT) AS abono FROM vista_contabilidad_cuentas WHERE idempresa = :e AND "
                "((documento = :doc AND iddocumento IN (%1)) OR (documentoref = :doc AND "
                "iddocumentoref IN (%1))) GROUP BY idctamayor, posicionctamayor, numctamayor, nomctamayor, "
                "nomctamayorfijo, esctamayor, idcuentacontable, posicion, nomcuentacontable, nomcuentafijo, "
                "tipomovimiento, naturaleza ORDER BY tipomovimiento DESC, nomctamayor, esctamayor DESC, posicion")
                .arg(en));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("doc"), documento);
        for (int i = 0; i < ids.size(); ++i) q.bind(QStringLiteral("d%1").arg(i), ids[i]);
        for (q.open(); !q.eof(); q.next()) {
            const qint64 mayor = q.field(QStringLiteral("idctamayor")).asInt64();
            grupos << Grupo{mayor, q.field(QStringLiteral("posicionctamayor")).asInt64(),
                            q.field(QStringLiteral("nomctamayor")).asString(),
                            q.field(QStringLiteral("nomcuentacontable")).asString(),
                            q.field(QStringLiteral("importe")).asCurrency()};
            // A major account seen for the first time starts from a default pair. Two subaccounts
            // with cargos of 100 and 50 leave 150 in first.
            auto &s = porMayor[mayor];
            s.first += q.field(QStringLiteral("cargo")).asCurrency();
            s.second += q.field(QStringLiteral("abono")).asCurrency();
        }
        q.close();
    }
    // "SUMAS IGUALES" adds what the major-account rows show under "CARGOS" and "ABONOS".
    Currency cargos, abonos;
    qint64 anterior = 0;
    for (const Grupo &g : grupos) {
        if (g.posMayor != anterior) {
            anterior = g.posMayor;
            const int f = m->agregaFila();
            m->ponCelda(nombre, f, g.nomMayor);
            m->ponNegrita(f);
            const auto [c, a] = porMayor.value(g.idMayor);
            // Only a positive sum is written and counted, so a major account without cargos keeps
            // that cell blank.
            if (c > Currency()) {
                m->ponCelda(cargo, f, qv::conMascara(c));
                cargos += c;
            }
            if (a > Currency()) {
                m->ponCelda(abono, f, qv::conMascara(a));
                abonos += a;
            }
        }
        const int f = m->agregaFila();
        m->ponCelda(nombre, f, QStringLiteral("   ") + g.nomCuenta);
        // The subaccount's amount stays under "Parcial" and is not added to cargos or abonos,
        // which the heading rows alone feed.
        m->ponCelda(parcial, f, qv::conMascara(g.importe));
    }
    const int sumas = m->agregaFila();
    m->ponCelda(nombre, sumas, QStringLiteral("SUMAS IGUALES"));
    m->ponCelda(cargo, sumas, qv::conMascara(cargos));
    m->ponCelda(abono, sumas, qv::conMascara(abonos));
    m->ponNegrita(sumas, true, true);
    // The index still holds here because every later row was appended below the heading.
    return contabilidad;
}

}  // namespace qv::reportes
