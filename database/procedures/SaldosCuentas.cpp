#include "database/procedures/SaldosCuentas.h"

#include "platform/db/Query.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace qv::procedures::saldos {

bool Cuenta::deudora() const {
    return naturaleza.trimmed().toUpper() != QLatin1String("ACREEDORA");
}

// Only the closing of the year asked for: an earlier year's closing moved
// its results into capital, and the opening balances depend on it.
QString sinCierreAnual() {
    return QStringLiteral(
        "NOT (ejercicio = :y AND (COALESCE(tipopoliza, '') LIKE 'Cierre Anual%' OR "
        "COALESCE(documento, '') LIKE 'Cierre Anual%'))");
}

namespace {

void sumaMovimientos(Cuenta &c, int mes, qint64 cargos, qint64 abonos, const Periodo &p) {
    if (mes < p.mesIni) {
        c.anterior += cargos - abonos;
    } else if (mes <= p.mesFin) {
        c.cargos += cargos;
        c.abonos += abonos;
    }
    if (mes >= 1 && mes <= 12) {
        c.cargosMes[size_t(mes)] += cargos;
        c.abonosMes[size_t(mes)] += abonos;
    }
}

}  // namespace

std::vector<Cuenta> lee(db::Connection &conn, const Periodo &p) {
    // The chart first: a few hundred rows, so the ledger's read stays on its
    // covering index instead of joining the chart for every movement.
    std::vector<Cuenta> cuentas;
    QHash<int, size_t> indice;
    {
        db::Query q(conn,
                    QStringLiteral("SELECT idcuentacontable, idctamayor, esctamayor, posicion, numcuentacontable, "
                                   "nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta "
                                   "FROM \"catalogo cuentas contables\" WHERE idempresa = :e AND esctatitulo = 0"));
        q.bind(QStringLiteral("e"), p.idEmpresa);
        q.open();
        for (; !q.eof(); q.next()) {
            Cuenta c;
            c.id = q.field(QStringLiteral("idcuentacontable")).asInteger();
            c.esMayor = q.field(QStringLiteral("esctamayor")).asInteger() == 1;
            c.idMayor = c.esMayor ? c.id : q.field(QStringLiteral("idctamayor")).asInteger();
            c.posicion = q.field(QStringLiteral("posicion")).asInteger();
            c.numero = q.field(QStringLiteral("numcuentacontable")).asString();
            c.nombre = q.field(QStringLiteral("nomcuentacontable")).asString();
            c.nomFijo = q.field(QStringLiteral("nomcuentafijo")).asString();
            c.naturaleza = q.field(QStringLiteral("naturaleza")).asString();
            c.tipoCuenta = q.field(QStringLiteral("tipocuenta")).asString();
            indice.insert(c.id, cuentas.size());
            cuentas.push_back(std::move(c));
        }
    }

    // Some major accounts only: the ids of their accounts, bound.
    QList<int> elegidas;
    const QSet<int> deMayores(p.deMayores.cbegin(), p.deMayores.cend());
    if (!deMayores.isEmpty()) {
        for (const Cuenta &c : cuentas)
            if (deMayores.contains(c.idMayor)) elegidas << c.id;
        if (elegidas.isEmpty()) return {};
    }

    // A few accounts are sought in the covering index year by year: the
    // ledger's years found by a walk of the index from one to the next (a
    // handful of seeks), each year's accounts then read by their own keys
    // instead of every movement of every year being passed over.  The years
    // are given as a list, never as a range the engine could walk instead.
    const bool porAnios = !elegidas.isEmpty() && !p.soloResultados && !p.soloEjercicio;
    // One grouped pass: per account, the years before (month 0) and each
    // month of the year up to the period's end.
    QString donde = QStringLiteral("idempresa = :e AND ");
    if (p.soloResultados || p.soloEjercicio)
        donde += QStringLiteral("ejercicio = :y AND mes <= :mf");
    else if (porAnios)
        donde +=
            QStringLiteral("ejercicio IN (SELECT anio FROM anios WHERE anio <= :y) AND (ejercicio < :y OR mes <= :mf)");
    else
        donde += QStringLiteral("ejercicio <= :y AND (ejercicio < :y OR mes <= :mf)");
    if (!p.conCierreAnual) donde += QStringLiteral(" AND ") + sinCierreAnual();
    // The income statement reads only the results accounts' movements.
    if (p.soloResultados)
        donde += QStringLiteral(
            " AND idcuentacontable IN (SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
            "WHERE idempresa = :e AND upper(tipocuenta) = 'RESULTADOS')");
    QString conAnios;
    if (porAnios)
        conAnios = QStringLiteral(
            "WITH RECURSIVE anios(anio) AS (SELECT MIN(ejercicio) FROM contabilidad WHERE idempresa = :e "
            "UNION ALL SELECT (SELECT MIN(ejercicio) FROM contabilidad WHERE idempresa = :e AND ejercicio > anio) "
            "FROM anios WHERE anio < :y) ");
    if (!elegidas.isEmpty()) {
        QStringList marcas;
        for (qsizetype i = 0; i < elegidas.size(); ++i) marcas << QStringLiteral(":c%1").arg(i);
        donde += QStringLiteral(" AND idcuentacontable IN (%1)").arg(marcas.join(QStringLiteral(", ")));
    }
    // Grouped in the covering index's own order (year, account, month), so
    // the engine aggregates as it walks the index; the kinds of movement
    // compared as the program writes them ("Cargo", "Abono"), a plain
    // comparison per movement instead of a case conversion; earlier years
    // fold into the opening balance here.
    const QString consulta = QStringLiteral(
        "%1SELECT ejercicio, idcuentacontable, mes, %3 FROM contabilidad WHERE %2 GROUP BY %4");
    db::Query q(conn,
                consulta.arg(conAnios, donde,
                             QStringLiteral(
                                 "CAST(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE 0 END) AS BIGINT) "
                                 "AS cargos, "
                                 "CAST(SUM(CASE WHEN tipomovimiento = 'Abono' THEN importe ELSE 0 END) AS BIGINT) "
                                 "AS abonos, "
                                 "SUM(CASE WHEN tipomovimiento = 'Cargo' OR tipomovimiento = 'Abono' OR tipomovimiento IS NULL "
                                 "THEN 0 ELSE 1 "
                                 "END) AS otros"),
                             QStringLiteral("ejercicio, idcuentacontable, mes")));
    const auto enlaza = [&](db::Query &c) {
        c.bind(QStringLiteral("e"), p.idEmpresa).bind(QStringLiteral("y"), p.ejercicio).bind(QStringLiteral("mf"), p.mesFin);
        for (qsizetype i = 0; i < elegidas.size(); ++i) c.bind(QStringLiteral("c%1").arg(i), elegidas[i]);
    };
    enlaza(q);
    q.open();
    std::vector<char> conMovimiento(cuentas.size(), 0);
    const auto mesDe = [&p](int ejercicio, int mes) { return ejercicio < p.ejercicio ? 0 : mes; };
    bool otros = false;
    for (; !q.eof(); q.next()) {
        const auto it = indice.constFind(q.field(QStringLiteral("idcuentacontable")).asInteger());
        if (it == indice.cend()) continue;
        conMovimiento[*it] = 1;
        otros = otros || q.field(QStringLiteral("otros")).asInt64() > 0;
        sumaMovimientos(cuentas[*it],
                        mesDe(q.field(QStringLiteral("ejercicio")).asInteger(), q.field(QStringLiteral("mes")).asInteger()),
                        q.field(QStringLiteral("cargos")).asInt64(), q.field(QStringLiteral("abonos")).asInt64(), p);
    }
    q.close();
    // Movements whose kind is written otherwise ("CARGO", "abono" from an
    // older program or an import): read apart, by kind, and told debit or
    // credit in any case; a kind that is neither counts for neither.
    if (otros) {
        db::Query o(conn, consulta.arg(conAnios,
                                       donde + QStringLiteral(" AND tipomovimiento <> 'Cargo' AND tipomovimiento <> 'Abono'"),
                                       QStringLiteral("tipomovimiento, CAST(SUM(importe) AS BIGINT) AS importe"),
                                       QStringLiteral("ejercicio, idcuentacontable, mes, tipomovimiento")));
        enlaza(o);
        for (o.open(); !o.eof(); o.next()) {
            const auto it = indice.constFind(o.field(QStringLiteral("idcuentacontable")).asInteger());
            if (it == indice.cend()) continue;
            const QString tipo = o.field(QStringLiteral("tipomovimiento")).asString().toUpper();
            const qint64 importe = o.field(QStringLiteral("importe")).asInt64();
            const bool cargo = tipo == QLatin1String("CARGO"), abono = tipo == QLatin1String("ABONO");
            if (!cargo && !abono) continue;
            sumaMovimientos(cuentas[*it],
                            mesDe(o.field(QStringLiteral("ejercicio")).asInteger(), o.field(QStringLiteral("mes")).asInteger()),
                            cargo ? importe : 0, abono ? importe : 0, p);
        }
        o.close();
    }

    // Opening balances kept in the register only (not posted): the trial
    // balance amounts as typed, for registers up to the period's start.
    if (p.conSaldoInicial && !p.soloResultados) {
        db::Query s(
            conn, QStringLiteral("SELECT d.idcuentacontable, CAST(SUM(d.cargobal - d.abonobal) AS BIGINT) AS saldo "
                                 "FROM \"saldos iniciales detalles\" d JOIN \"saldos iniciales\" s "
                                 "ON s.idsaldoinicial = d.idsaldoinicial "
                                 "WHERE s.idempresa = :e AND d.regcontabilidad = 0 AND s.ejercicio * 100 + s.mes <= :p "
                                 "GROUP BY d.idcuentacontable"));
        s.bind(QStringLiteral("e"), p.idEmpresa).bind(QStringLiteral("p"), p.ejercicio * 100 + p.mesIni);
        s.open();
        for (; !s.eof(); s.next()) {
            const auto it = indice.constFind(s.field(QStringLiteral("idcuentacontable")).asInteger());
            if (it == indice.cend()) continue;
            if (!deMayores.isEmpty() && !deMayores.contains(cuentas[*it].idMayor)) continue;
            conMovimiento[*it] = 1;
            cuentas[*it].anterior += s.field(QStringLiteral("saldo")).asInt64();
        }
    }

    // Majors: their own movements plus their subaccounts'.
    std::vector<Cuenta> mayores;
    QHash<int, size_t> indiceMayor;
    const auto mayorDe = [&](const Cuenta &c) -> Cuenta * {  // the major is in the chart
        const auto m = indice.constFind(c.idMayor);
        auto im = indiceMayor.constFind(c.idMayor);
        if (im == indiceMayor.cend()) {
            Cuenta mayor = cuentas[*m];
            mayor.anterior = mayor.cargos = mayor.abonos = 0;
            mayor.cargosMes.fill(0);
            mayor.abonosMes.fill(0);
            im = indiceMayor.insert(c.idMayor, mayores.size());
            mayores.push_back(std::move(mayor));
        }
        return &mayores[*im];
    };
    std::vector<Cuenta> resultado;
    for (size_t i = 0; i < cuentas.size(); ++i) {
        if (!conMovimiento[i]) continue;
        const Cuenta &c = cuentas[i];
        const auto mi = indice.constFind(c.idMayor);
        if (mi == indice.cend()) continue;
        if (p.soloResultados && cuentas[*mi].tipoCuenta.trimmed().toUpper() != QLatin1String("RESULTADOS")) continue;
        Cuenta *m = mayorDe(c);
        m->anterior += c.anterior;
        m->cargos += c.cargos;
        m->abonos += c.abonos;
        for (size_t k = 1; k <= 12; ++k) {
            m->cargosMes[k] += c.cargosMes[k];
            m->abonosMes[k] += c.abonosMes[k];
        }
        if (!p.soloMayores && (!c.esMayor || p.mayorComoCuenta)) {
            resultado.push_back(c);
            resultado.back().propiaDeMayor = c.esMayor;
            resultado.back().esMayor = false;
        }
    }
    for (Cuenta &m : mayores) resultado.push_back(m);
    for (Cuenta &c : resultado) {
        const Cuenta &m = cuentas[indice.value(c.idMayor)];
        c.posicionMayor = m.posicion;
        c.numMayor = m.numero;
        c.nomMayor = m.nombre;
        c.nomMayorFijo = m.nomFijo;
    }
    std::sort(resultado.begin(), resultado.end(), [](const Cuenta &a, const Cuenta &b) {
        if (a.posicionMayor != b.posicionMayor) return a.posicionMayor < b.posicionMayor;
        if (a.idMayor != b.idMayor) return a.idMayor < b.idMayor;
        if (a.esMayor != b.esMayor) return a.esMayor;
        if (a.propiaDeMayor != b.propiaDeMayor) return a.propiaDeMayor;
        if (a.posicion != b.posicion) return a.posicion < b.posicion;
        return a.id < b.id;
    });
    return resultado;
}

}  // namespace qv::procedures::saldos
