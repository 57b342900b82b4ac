#include "accounting/reportes/EstadoCuentaSoporte.h"

#include "accounting/reportes/MarcoReporte.h"
#include "platform/db/Query.h"

#include <tuple>

namespace qv::soporte {

namespace {

using E = Encabezado;
using G = Grupo;

// The tax majors whose subaccounts each carry a statement of their own.
const QString kAnticiposImpuestos = QStringLiteral("ANTICIPOS DE IMPUESTOS");
const QString kImpuestosPorPagar = QStringLiteral("IMPUESTOS POR PAGAR");

// The key that, when it changes from one movement to the next, starts a
// group: year, month or bimester, document, or a debtor's or advance's id.
std::tuple<int, int, QString, int> claveGrupo(Grupo g, const Movimiento &m) {
    switch (g) {
        case G::Ninguno:
            return {0, 0, QString(), 0};
        case G::Anio:
            return {m.fecha.year(), 0, QString(), 0};
        case G::AnioMes:
            return {m.fecha.year(), m.fecha.month(), QString(), 0};
        case G::AnioBimestre:
            return {m.fecha.year(), (m.fecha.month() + 1) / 2, QString(), 0};
        case G::Documento:
            return {0, 0, m.documento, m.idDocumento};
        case G::Deudor:
        case G::Anticipo:
            return {0, 0, QString(), m.idGrupo};
    }
    return {};
}

}  // namespace

const std::vector<Familia> &familias() {
    // name, title, columns, heading rows, amount columns (left, right,
    // balance), side by cargo, left and right columns, account heading and
    // its cells, reset, group, debit.
    static const std::vector<Familia> tabla{
        {"grdSubsidio", "", 9, 3, 3, 7, 8, true, 0, 3, 4, 7, E::Ninguno, 0, 0, false, G::Ninguno, true},
        {"grdCreditos", "", 8, 3, 2, 6, 7, true, 0, 2, 3, 6, E::TodasLasColumnas, 0, 7, true, G::AnioBimestre, true},
        {"grdDeudoresEmp", "ESTADO DE CUENTA DEUDORES EMPLEADOS", 10, 3, 2, 8, 9, true, 0, 2, 3, 8, E::Unido, 0, 3,
         true, G::AnioMes, true},
        {"grdDeudoresVar", "ESTADO DE CUENTA DEUDORES VARIOS", 10, 3, 2, 8, 9, true, 0, 2, 3, 8, E::Unido, 0, 3, true,
         G::Deudor, true},
        {"grdAntiProvBien", "ESTADO DE CUENTA ANT. A PROV BIENES", 8, 3, 3, 6, 7, true, 0, 3, 4, 6, E::Unido, 0, 3,
         true, G::Anticipo, true},
        {"grdAcreedorDiverso", "ESTADO DE CUENTA DE ACREEDORES DIVERSOS", 8, 4, 2, 6, 7, true, 0, 2, 3, 6,
         E::TodasLasColumnas, 0, 7, false, G::Documento, false},
        {"grdIVAporRec", "", 7, 3, 2, 5, 6, true, 0, 2, 3, 5, E::TodasLasColumnas, 0, 6, false, G::Documento, true},
        {"grdIVARec", "", 7, 3, 2, 5, 6, true, 0, 2, 3, 5, E::TodasLasColumnas, 0, 6, false, G::Documento, true},
        {"grdIVAporCob", "", 7, 3, 2, 5, 6, false, 0, 2, 3, 5, E::TodasLasColumnas, 0, 6, false, G::Documento, false},
        {"grdIVACob", "", 7, 3, 2, 5, 6, false, 0, 2, 3, 5, E::TodasLasColumnas, 0, 6, false, G::Documento, false},
        {"grdAnticipoISR", "", 9, 3, 4, 7, 8, true, 1, 4, 5, 7, E::ColumnaSola, 1, 1, false, G::Anio, true},
        {"grdAnticipoIVA", "", 9, 3, 4, 7, 8, true, 1, 4, 5, 7, E::ColumnaSola, 1, 1, false, G::AnioMes, true},
        {"grdRetISRHonorarios", "", 8, 3, 2, 6, 7, true, 0, 2, 3, 6, E::ColumnaSola, 0, 0, false, G::AnioMes, true},
        {"grdRetIVAHonorarios", "", 8, 3, 2, 6, 7, true, 0, 2, 3, 6, E::ColumnaSola, 0, 0, false, G::AnioMes, true},
        {"grdRetIVAFletes", "", 8, 3, 2, 6, 7, true, 0, 2, 3, 6, E::ColumnaSola, 0, 0, false, G::AnioMes, true},
        {"grdRetISRArrendamiento", "", 8, 3, 2, 6, 7, true, 0, 2, 3, 6, E::ColumnaSola, 0, 0, false, G::AnioMes, true},
        {"grdRetIVAArrendamiento", "", 8, 3, 2, 6, 7, true, 0, 2, 3, 6, E::ColumnaSola, 0, 0, false, G::AnioMes, true},
        {"grdIncentivosPagar", "", 9, 4, 4, 7, 8, false, 1, 4, 5, 7, E::Unido, 1, 4, false, G::Documento, false},
        {"grdISPTPagar", "", 8, 3, 3, 6, 7, true, 0, 3, 4, 6, E::TodasLasColumnas, 0, 7, false, G::AnioMes, true},
        {"grdSegPatron", "", 7, 3, 2, 5, 6, false, 0, 2, 3, 5, E::TodasLasColumnas, 0, 6, false, G::Documento, true},
        {"grdInfoPatron", "", 8, 3, 3, 6, 7, false, 0, 3, 4, 6, E::TodasLasColumnas, 0, 7, false, G::Documento, true},
        {"grdSegTrabajador", "", 8, 3, 3, 6, 7, false, 0, 3, 4, 6, E::TodasLasColumnas, 0, 7, false, G::AnioMes, true},
        {"grd3SobreNomina", "", 7, 3, 2, 5, 6, true, 0, 2, 3, 5, E::TodasLasColumnas, 0, 6, false, G::Documento, false},
    };
    return tabla;
}

const Familia *familiaDe(const QString &nombreMayor, const QString &nombreFijo) {
    static const QHash<QString, const char *> porMayor{
        {QStringLiteral("SUBSIDIO AL EMPLEO"), "grdSubsidio"},
        {QStringLiteral("CREDITOS INFONAVIT EMPLEADOS"), "grdCreditos"},
        {QStringLiteral("DEUDORES EMPLEADOS"), "grdDeudoresEmp"},
        {QStringLiteral("DEUDORES VARIOS"), "grdDeudoresVar"},
        {QStringLiteral("ANTICIPOS A PROVEEDORES BIENES"), "grdAntiProvBien"},
        {QStringLiteral("ANTICIPOS A PROVEEDORES SERVICIOS"), "grdAntiProvBien"},
        {QStringLiteral("ACREEDORES DIVERSOS"), "grdAcreedorDiverso"},
        {QStringLiteral("IVA POR RECUPERAR"), "grdIVAporRec"},
        {QStringLiteral("IVA RECUPERADO"), "grdIVARec"},
        {QStringLiteral("IVA POR COBRAR"), "grdIVAporCob"},
        {QStringLiteral("IVA COBRADO"), "grdIVACob"},
        {QStringLiteral("INCENTIVOS POR PAGAR"), "grdIncentivosPagar"},
    };
    // Under the two tax majors the fixed name, exactly as the chart keeps it.
    static const QHash<QString, const char *> porFijo{
        {QStringLiteral("Anticipos ISR"), "grdAnticipoISR"},
        {QStringLiteral("Anticipos IVA"), "grdAnticipoIVA"},
        {QStringLiteral("Retenciones ISR 10% Honorarios"), "grdRetISRHonorarios"},
        {QStringLiteral("Retenciones IVA 10% Honorarios"), "grdRetIVAHonorarios"},
        {QStringLiteral("Retenciones IVA 4% Fletes"), "grdRetIVAFletes"},
        {QStringLiteral("Retenciones ISR 10% Arrendamiento"), "grdRetISRArrendamiento"},
        {QStringLiteral("Retenciones IVA 10% Arrendamiento"), "grdRetIVAArrendamiento"},
        {QStringLiteral("ISPT"), "grdISPTPagar"},
        {QStringLiteral("Seguro Social Patron"), "grdSegPatron"},
        {QStringLiteral("Infonavit, RCV y Amortizacion"), "grdInfoPatron"},
        {QStringLiteral("IMSS Trabajador"), "grdSegTrabajador"},
        {QStringLiteral("2% S/Nominas"), "grd3SobreNomina"},
    };
    const QString mayor = nombreMayor.trimmed().toUpper();
    const char *nombre = nullptr;
    if (mayor == kAnticiposImpuestos || mayor == kImpuestosPorPagar) {
        const char *fijo = porFijo.value(nombreFijo.trimmed());
        // The advances belong to the first major, the rest to the second.
        const bool esAnticipo = fijo && QByteArray(fijo).startsWith("grdAnticipo");
        if (fijo && esAnticipo == (mayor == kAnticiposImpuestos)) nombre = fijo;
    } else {
        nombre = porMayor.value(mayor);
    }
    return nombre ? familiaDeRejilla(QString::fromLatin1(nombre)) : nullptr;
}

const Familia *familiaDeRejilla(const QString &rejilla) {
    for (const Familia &f : familias())
        if (rejilla == QLatin1String(f.nombre)) return &f;
    return nullptr;
}

bool vaALaIzquierda(const Familia &f, qint64 cargo, qint64 abono) {
    return (f.ladoPorCargo ? cargo : abono) > 0;
}

Estado arma(const Familia &f, const std::vector<Movimiento> &movimientos) {
    Estado e;
    auto &rs = e.renglones;
    const auto agrega = [&] {
        rs.push_back(Renglon{QStringList(f.columnas, QString())});
        return &rs.back();
    };
    // The heading rows above hold text in every column: the first movement
    // always starts a row.
    const auto ocupado = [&](bool izquierda) {
        if (rs.empty()) return true;
        const Renglon &r = rs.back();
        for (int c = izquierda ? f.izqDesde : f.derDesde; c <= (izquierda ? f.izqHasta : f.derHasta); ++c)
            if (!r.celdas[c].trimmed().isEmpty()) return true;
        return false;
    };
    qint64 saldo = 0;
    int cuentaAnterior = 0;
    auto grupoAnterior = claveGrupo(G::Ninguno, Movimiento{});
    for (const Movimiento &m : movimientos) {
        if (m.idCuenta != cuentaAnterior && f.encabezado != E::Ninguno) {
            Renglon *r = agrega();
            r->celdas[f.encabezadoDesde] = m.cuenta;
            r->negrita = true;
            if (f.encabezado != E::ColumnaSola) {
                r->unirDesde = f.encabezadoDesde;
                r->unirHasta = f.encabezado == E::TodasLasColumnas ? f.columnas - 1 : f.encabezadoHasta;
            }
            if (f.reinicia) saldo = 0;
        }
        const bool izquierda = vaALaIzquierda(f, m.cargo, m.abono);
        const auto grupo = claveGrupo(f.grupo, m);
        if (grupo != grupoAnterior) {
            e.filasCorte << f.filasEncabezado + int(rs.size()) - 1;
            agrega();
            saldo = 0;
        } else if (ocupado(izquierda)) {
            agrega();
        }
        Renglon &r = rs.back();
        for (auto it = m.celdas.cbegin(); it != m.celdas.cend(); ++it)
            if (it.key() >= 0 && it.key() < f.columnas) r.celdas[it.key()] = it.value();
        const qint64 lado = f.ladoPorCargo == izquierda ? m.cargo : m.abono;
        r.celdas[izquierda ? f.colIzquierda : f.colDerecha] = MarcoReporte::Importe(lado);
        const qint64 cambio = f.deudora ? m.cargo - m.abono : m.abono - m.cargo;
        saldo += cambio;
        e.total += cambio;
        r.celdas[f.colSaldo] = MarcoReporte::Importe(saldo);
        cuentaAnterior = m.idCuenta;
        grupoAnterior = grupo;
    }
    if (!movimientos.empty()) {
        Renglon *r = agrega();
        r->celdas[f.colSaldo - 2] = QStringLiteral("Saldo Total");
        r->unirDesde = f.colSaldo - 2;
        r->unirHasta = f.colSaldo - 1;
        r->celdas[f.colSaldo] = MarcoReporte::Importe(e.total);
        r->negrita = true;
    }
    return e;
}

QString numeroPeriodo(const QString &texto) {
    const int blanco = int(texto.indexOf(u' '));
    const int n = blanco < 0 ? 2 : blanco + 1 + 2;
    return texto.left(n).trimmed();
}

QString fechasPeriodo(const QString &texto) {
    const qsizetype abre = texto.indexOf(u'[');
    if (abre < 0) return {};
    const qsizetype cierra = texto.indexOf(u']', abre + 1);
    if (cierra < 0) return {};
    return texto.mid(abre + 1, cierra - abre - 1).trimmed();
}

QHash<int, QString> celdasDeudoresAcreedores(const Familia &f, const QHash<QString, QString> &fila, bool izquierda) {
    const auto v = [&](const char *columna) { return fila.value(QString::fromLatin1(columna)); };
    const QString nombre = QString::fromLatin1(f.nombre);
    const QString fecha = v("fecha");
    const QString documento = v("documento").trimmed().toUpper();
    if (nombre == QLatin1String("grdDeudoresEmp") || nombre == QLatin1String("grdDeudoresVar")) {
        if (izquierda) {
            const QString cheque = documento == QLatin1String("CAJA")       ? v("numchequecaja")
                                   : documento == QLatin1String("PRES PER") ? v("numchequepres")
                                                                            : QString();
            return {{0, fecha}, {1, v("documento") + u' ' + cheque}};
        }
        const QString ficha = v("numficha").trimmed().isEmpty() ? QString() : QStringLiteral("F. ") + v("numficha");
        if (documento == QLatin1String("NOM"))
            return {{3, fecha},
                    {4, v("numchequenom")},
                    {5, numeroPeriodo(v("descripcion"))},
                    {6, fechasPeriodo(v("descripcion"))},
                    {7, ficha}};
        return {{3, fecha}, {4, v("descripcion")}, {5, QString()}, {6, QString()}, {7, ficha}};
    }
    if (nombre == QLatin1String("grdAntiProvBien")) {
        if (izquierda) return {{0, fecha}, {1, v("numcheque")}, {2, QString()}};
        return {{4, fecha}, {5, v("numfactura")}};
    }
    if (nombre == QLatin1String("grdAcreedorDiverso")) {
        if (izquierda) return {{0, fecha}, {1, v("numcheque")}};
        const QString origen = v("numcaja").trimmed().isEmpty() ? QStringLiteral("Ficha: ") + v("numficha")
                                                                : QStringLiteral("Caja: ") + v("numcaja");
        return {{3, fecha}, {4, origen}, {5, v("descripcion")}};
    }
    return {};
}

namespace {

// The first cheque of a nómina's or petty-cash payment and the first of a
// loan, and the deposit voucher, each "clave número" (blank when none).
const char *const kColumnasDeudores =
    "c.idnomina, "
    "COALESCE((SELECT r.clavecheque || ' ' || r.numchequecomp FROM vista_nom_reg r WHERE r.idnomina = c.idnomina "
    "AND r.tiporegistro = 'Abono' ORDER BY r.fecharegistro LIMIT 1), ' ') AS numchequenom, "
    "COALESCE((SELECT r.clavecheque || ' ' || r.numchequecomp FROM vista_caja_reg r "
    "WHERE r.idcajachica = c.idcajachica AND r.tiporegistro = 'Abono' ORDER BY r.fecharegistro LIMIT 1), ' ') "
    "AS numchequecaja, "
    "COALESCE((SELECT ch.clavecheque || ' ' || ch.numchequecomp FROM vista_cheques_datos_principales ch "
    "WHERE ch.idcheque = c.idcheque ORDER BY ch.fecharegistro LIMIT 1), ' ') AS numchequepres, "
    "COALESCE((SELECT f.numfichacomp FROM vista_fichas_deposito f WHERE f.idficha = c.idficha "
    "ORDER BY f.fecha LIMIT 1), '') AS numficha";

}  // namespace

std::vector<Movimiento> leeMovimientos(db::Connection &conn, const Familia &f, int idMayor,
                                       const QStringList &subcuentas, const Periodo &p, QString *consulta) {
    std::vector<Movimiento> ms;
    if (subcuentas.isEmpty() || qstrcmp(f.nombre, "grdDeudoresEmp") != 0) return ms;
    // The names go in as bound values, one placeholder each: a name may
    // hold any character.
    QStringList marcas;
    for (int i = 0; i < subcuentas.size(); ++i) marcas << QStringLiteral(":n%1").arg(i);
    const QString sql =
        QStringLiteral(
            "SELECT c.idcuentacontable, c.nomctamayor, c.nomcuentacontable, c.fecha, c.descripcion, c.cargo, "
            "c.abono, c.documento, c.iddocumento, c.documentoref, c.iddocumentoref, %1 FROM vista_contabilidad c "
            "WHERE c.nomcuentacontable IN (%2) AND c.idctamayor = :mayor AND c.fecha < :hasta%3 "
            "ORDER BY c.posicion, c.fecha, c.idcontabilidad")
            .arg(QString::fromLatin1(kColumnasDeudores), marcas.join(QStringLiteral(", ")),
                 p.porPeriodo ? QStringLiteral(" AND c.fecha >= :desde") : QString());
    if (consulta) *consulta = sql;
    db::Query q(conn, sql);
    for (int i = 0; i < subcuentas.size(); ++i) q.bind(QStringLiteral("n%1").arg(i), subcuentas[i]);
    q.bind(QStringLiteral("mayor"), idMayor);
    if (p.porPeriodo) {
        q.bind(QStringLiteral("desde"), QDate(p.ejercicio, p.mesIni, 1));
        q.bind(QStringLiteral("hasta"), QDate(p.ejercicio, p.mesFin, 1).addMonths(1));
    } else {
        q.bind(QStringLiteral("hasta"), p.fechaCorte.addDays(1));
    }
    q.setFetchWhole(true);
    for (q.open(); !q.eof(); q.next()) {
        Movimiento m;
        m.idCuenta = q.field(QStringLiteral("idcuentacontable")).asInteger();
        m.cuenta = q.field(QStringLiteral("nomcuentacontable")).asString();
        m.fecha = q.field(QStringLiteral("fecha")).asDate();
        m.cargo = q.field(QStringLiteral("cargo")).asInt64();
        m.abono = q.field(QStringLiteral("abono")).asInt64();
        m.documento = q.field(QStringLiteral("documento")).asString();
        m.idDocumento = q.field(QStringLiteral("iddocumento")).asInteger();
        QHash<QString, QString> fila;
        for (const char *col :
             {"descripcion", "documento", "numchequenom", "numchequecaja", "numchequepres", "numficha"}) {
            const QString nombre = QString::fromLatin1(col);
            fila.insert(nombre, q.field(nombre).asString());
        }
        fila.insert(QStringLiteral("fecha"), m.fecha.toString(QStringLiteral("dd/MM/yyyy")));
        m.celdas = celdasDeudoresAcreedores(f, fila, vaALaIzquierda(f, m.cargo, m.abono));
        ms.push_back(std::move(m));
    }
    return ms;
}

}  // namespace qv::soporte
