/*
 * Turns ledger movements of chosen subaccounts into the rows of a two-sided account statement.
 * familiaDe picks a layout from the static table by account name; leeMovimientos finds the
 * subaccount ids, builds that layout's SELECT, binds ids and dates, and has celdasDeLado write the
 * texts of the side each movement falls on. arma then walks the movements, pairs left and right
 * sides on one row, breaks groups and keeps the balances. The layout table, the query table and
 * the branches of celdasDeLado are tied together by the grid name, so a new family needs an entry
 * in each. arma finds breaks by comparing neighbours, so it depends on the order the query gives.
 */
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
// Both majors are compared with a trimmed, upper-cased name in familiaDe, so these texts must stay
// in upper case.
const QString kImpuestosPorPagar = QStringLiteral("IMPUESTOS POR PAGAR");

// A date as "dd/MM/yyyy", the text QDate::toString gives for that format,
// written digit by digit: the statements write one per movement.
QString textoFecha(const QDate &d) {
    // The code below writes exactly four year digits, so years outside 1000-9999 are left to Qt,
    // as is an invalid date, for which QDate::toString returns an empty string.
    if (!d.isValid() || d.year() < 1000 || d.year() > 9999) return d.toString(QStringLiteral("dd/MM/yyyy"));
    const int y = d.year(), m = d.month(), dd = d.day();
    // Holds for one digit, 0 to 9; a larger value would give some other character, hence the
    // divisions and remainders below.
    const auto cifra = [](int v) { return QChar(u'0' + v); };
    // For 7 March 2024 the digits are 0,7 / 0,3 / 2,0,2,4: 2024 / 1000 = 2, 2024 / 100 % 10 = 0,
    // 2024 / 10 % 10 = 2, 2024 % 10 = 4. The thousands need no remainder because the year is at
    // most 9999.
    const QChar t[10] = {cifra(dd / 10),      cifra(dd % 10),      u'/',
                         cifra(m / 10),       cifra(m % 10),       u'/',
                         cifra(y / 1000),     cifra(y / 100 % 10), cifra(y / 10 % 10),
                         cifra(y % 10)};
    // The length must be passed, since the array has no terminating null; QString copies the
    // characters, so the local array may go.
    return QString(t, 10);
}

// The date of a "dd/MM/yyyy" text, as QDate::fromString reads that format;
// the plain form is read digit by digit.
QDate fechaDeTexto(const QString &t) {
    // Only a ten-character text with slashes at positions 2 and 5 takes the quick path; whatever
    // else arrives goes to Qt at the end.
    if (t.size() == 10 && t[2] == u'/' && t[5] == u'/') {
        // v collects the digits without the slashes, in the order ddMMyyyy, and k counts them.
        int v[8], k = 0;
        for (int i = 0; i < 10; ++i) {
            if (i == 2 || i == 5) continue;
            const char16_t c = t[i].unicode();
            // Only the digits 0-9 are taken. Stopping early leaves k below 8, which sends the text
            // to Qt instead of building a date from half-filled digits.
            if (c < u'0' || c > u'9') break;
            v[k++] = c - u'0';
        }
        if (k == 8) {
            // "07/03/2024" leaves 0,7,0,3,2,0,2,4 in v: the year comes from v[4] to v[7], the
            // month from v[2] and v[3], the day from v[0] and v[1].
            const QDate d(v[4] * 1000 + v[5] * 100 + v[6] * 10 + v[7], v[2] * 10 + v[3], v[0] * 10 + v[1]);
            if (d.isValid()) return d;
        }
    }
    // Well-formed digits that are no real day, such as 31/02/2024, also end here and give an
    // invalid QDate, which callers test with isValid.
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

// The key that, when it changes from one movement to the next, starts a
// group: year, month or bimester, document, or a debtor's or advance's id.
std::tuple<int, int, QString, int> claveGrupo(Grupo g, const Movimiento &m) {
    // Each case fills only the fields its grouping looks at and leaves the rest at zero or empty,
    // so two movements compare equal exactly when they belong to the same group. The account is
    // not part of the key.
    switch (g) {
        case G::Ninguno:
            return {0, 0, QString(), 0};
        case G::Anio:
            return {m.fecha.year(), 0, QString(), 0};
        case G::AnioMes:
            return {m.fecha.year(), m.fecha.month(), QString(), 0};
        case G::AnioBimestre:
            // January and February give (1 + 1) / 2 = 1 and (2 + 1) / 2 = 1, November and December
            // give 6. The year is kept so that the same bimester of two years does not merge.
            return {m.fecha.year(), (m.fecha.month() + 1) / 2, QString(), 0};
        case G::Documento:
            // The id alone would not do: documents of two kinds may carry the same number, so the
            // kind goes into the key with it.
            return {0, 0, m.documento, m.idDocumento};
        case G::Deudor:
        case G::Anticipo:
            // idGrupo is filled from the query column aliased idgrupo, which the queries for these
            // two groupings select; without that alias it would never be read from the row.
            return {0, 0, QString(), m.idGrupo};
    }
    return {};
}

}  // namespace

// The table is built once on first use and never changes, so the pointers that familiaDeRejilla
// hands out stay valid. Columns count from 0. Reading the first entry: 9 columns, 3 heading rows,
// left amount in column 3, right amount in 7, balance in 8, debits on the left, left cells 0-3,
// right cells 4-7, no account heading, no reset, no group, balance grows with debits. In each
// entry the amount column lies inside its side's range, which arma relies on to see a side as
// taken.
const std::vector<Familia> &familias() {
    // name, title, columns, heading rows, amount columns (left, right,
    // balance), side by cargo, left and right columns, account heading and
    // its cells, reset, group, debit.
    static const std::vector<Familia> tabla{
        {"grdSubsidio", "ESTADO DE CUENTA DE SUBSIDIO AL EMPLEO", 9, 3, 3, 7, 8, true, 0, 3, 4, 7, E::Ninguno, 0, 0,
         false, G::Ninguno, true},
        {"grdCreditos", "ESTADO DE CUENTA CREDITOS INFONAVIT EMPLEADOS", 8, 3, 2, 6, 7, true, 0, 2, 3, 6,
         E::TodasLasColumnas, 0, 7, true, G::AnioBimestre, true},
        {"grdDeudoresEmp", "ESTADO DE CUENTA DEUDORES EMPLEADOS", 10, 3, 2, 8, 9, true, 0, 2, 3, 8, E::Unido, 0, 3,
         true, G::AnioMes, true},
        {"grdDeudoresVar", "ESTADO DE CUENTA DEUDORES VARIOS", 10, 3, 2, 8, 9, true, 0, 2, 3, 8, E::Unido, 0, 3, true,
         G::Deudor, true},
        {"grdAntiProvBien", "ESTADO DE CUENTA ANT. A PROV BIENES", 8, 3, 3, 6, 7, true, 0, 3, 4, 6, E::Unido, 0, 3,
         true, G::Anticipo, true},
        {"grdAcreedorDiverso", "ESTADO DE CUENTA DE ACREEDORES DIVERSOS", 8, 4, 2, 6, 7, true, 0, 2, 3, 6,
         E::TodasLasColumnas, 0, 7, false, G::Documento, false},
        {"grdIVAporRec", "ESTADO DE CUENTA IVA POR RECUPERAR", 7, 3, 2, 5, 6, true, 0, 2, 3, 5, E::TodasLasColumnas, 0,
         6, false, G::Documento, true},
        {"grdIVARec", "ESTADO DE CUENTA IVA RECUPERADO", 7, 3, 2, 5, 6, true, 0, 2, 3, 5, E::TodasLasColumnas, 0, 6,
         false, G::Documento, true},
        {"grdIVAporCob", "ESTADO DE CUENTA IVA POR COBRAR", 7, 3, 2, 5, 6, false, 0, 2, 3, 5, E::TodasLasColumnas, 0, 6,
         false, G::Documento, false},
        {"grdIVACob", "ESTADO DE CUENTA IVA COBRADO", 7, 3, 2, 5, 6, false, 0, 2, 3, 5, E::TodasLasColumnas, 0, 6,
         false, G::Documento, false},
        {"grdAnticipoISR", "ESTADO DE CUENTA DE ANTICIPOS ISR", 9, 3, 4, 7, 8, true, 1, 4, 5, 7, E::ColumnaSola, 1, 1,
         false, G::Anio, true},
        {"grdAnticipoIVA", "ESTADO DE CUENTA DE ANTICIPOS IVA", 9, 3, 4, 7, 8, true, 1, 4, 5, 7, E::ColumnaSola, 1, 1,
         false, G::AnioMes, true},
        {"grdRetISRHonorarios", "ESTADO DE CUENTA DE Ret. ISR 10% HONORARIOS", 8, 3, 2, 6, 7, true, 0, 2, 3, 6,
         E::ColumnaSola, 0, 0, false, G::AnioMes, true},
        {"grdRetIVAHonorarios", "ESTADO DE CUENTA DE Ret. IVA 10% HONORARIOS", 8, 3, 2, 6, 7, true, 0, 2, 3, 6,
         E::ColumnaSola, 0, 0, false, G::AnioMes, true},
        {"grdRetIVAFletes", "ESTADO DE CUENTA DE Ret. IVA 4% FLETES", 8, 3, 2, 6, 7, true, 0, 2, 3, 6, E::ColumnaSola,
         0, 0, false, G::AnioMes, true},
        {"grdRetISRArrendamiento", "ESTADO DE CUENTA DE Ret. ISR 10% ARRENDAMIENTO", 8, 3, 2, 6, 7, true, 0, 2, 3, 6,
         E::ColumnaSola, 0, 0, false, G::AnioMes, true},
        {"grdRetIVAArrendamiento", "ESTADO DE CUENTA DE Ret. IVA 10% ARRENDAMIENTO", 8, 3, 2, 6, 7, true, 0, 2, 3, 6,
         E::ColumnaSola, 0, 0, false, G::AnioMes, true},
        {"grdIncentivosPagar", "ESTADO DE CUENTA DE INCENTIVOS POR PAGAR", 9, 4, 4, 7, 8, false, 1, 4, 5, 7, E::Unido,
         1, 4, false, G::Documento, false},
        {"grdISPTPagar", "ESTADO DE CUENTA DE ISPT POR PAGAR", 8, 3, 3, 6, 7, true, 0, 3, 4, 6, E::TodasLasColumnas, 0,
         7, false, G::AnioMes, true},
        {"grdSegPatron", "ESTADO DE CUENTA DE SEGURO SOCIAL PATRON", 7, 3, 2, 5, 6, false, 0, 2, 3, 5,
         E::TodasLasColumnas, 0, 6, false, G::Documento, true},
        {"grdInfoPatron", "ESTADO DE CUENTA DE INFONAVIT Y RCV PATRON", 8, 3, 3, 6, 7, false, 0, 3, 4, 6,
         E::TodasLasColumnas, 0, 7, false, G::Documento, true},
        {"grdSegTrabajador", "ESTADO DE CUENTA DE SEG. SOCIAL TRABAJADOR", 8, 3, 3, 6, 7, false, 0, 3, 4, 6,
         E::TodasLasColumnas, 0, 7, false, G::AnioMes, true},
        {"grd3SobreNomina", "ESTADO DE CUENTA DE 3% SOBRE NOMINA", 7, 3, 2, 5, 6, true, 0, 2, 3, 5, E::TodasLasColumnas,
         0, 6, false, G::Documento, false},
    };
    return tabla;
}

// Maps an account to its statement layout, or to nullptr when the account has none. The fixed name
// counts only under the two tax majors; for the others the major alone decides.
const Familia *familiaDe(const QString &nombreMayor, const QString &nombreFijo) {
    // Several majors may share one layout, as the two supplier advances do. The keys are in upper
    // case because the lookup upper-cases the name.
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
    // The major is matched without regard to case or outer blanks, while the fixed name below is
    // only trimmed, so its case must match the table.
    const QString mayor = nombreMayor.trimmed().toUpper();
    const char *nombre = nullptr;
    if (mayor == kAnticiposImpuestos || mayor == kImpuestosPorPagar) {
        // An unknown name yields a null pointer, the default value of the hash, so fijo has to be
        // tested before it is read as text.
        const char *fijo = porFijo.value(nombreFijo.trimmed());
        // The advances belong to the first major, the rest to the second.
        const bool esAnticipo = fijo && QByteArray(fijo).startsWith("grdAnticipo");
        // The two conditions must agree. "Anticipos ISR" under the advances major gives true ==
        // true and is accepted; under the taxes payable major it gives true == false, so nombre
        // stays null and the account has no statement.
        if (fijo && esAnticipo == (mayor == kAnticiposImpuestos)) nombre = fijo;
    } else {
        nombre = porMayor.value(mayor);
    }
    return nombre ? familiaDeRejilla(QString::fromLatin1(nombre)) : nullptr;
}

// Compares the exact name, case included, and returns a pointer into the static table that the
// caller must not delete, or nullptr for an unknown grid.
const Familia *familiaDeRejilla(const QString &rejilla) {
    for (const Familia &f : familias())
        if (rejilla == QLatin1String(f.nombre)) return &f;
    return nullptr;
}

// The one rule for the side of a movement. leeMovimientos uses it to choose the texts and arma to
// place the amount, so both must keep calling it or texts and amounts would part. The test is
// strictly above zero: a movement whose deciding amount is 0 goes to the right.
bool vaALaIzquierda(const Familia &f, qint64 cargo, qint64 abono) {
    return (f.ladoPorCargo ? cargo : abono) > 0;
}

// Walks the movements once, in the order given, and compares each with the one before to find a
// new account, a new group or a taken side. Movements of a group must therefore come together;
// unsorted input would break the same group several times and restart its balance each time.
Estado arma(const Familia &f, const std::vector<Movimiento> &movimientos) {
    Estado e;
    auto &rs = e.renglones;
    // About a row per movement (paired sides share one, headings and group
    // breaks add some): room for that many at once.
    rs.reserve(movimientos.size() + 1);
    // Adds a blank row with one cell per column, so later code can index any column of the family.
    // The returned pointer holds only until the next append, which may move the rows.
    const auto agrega = [&] {
        rs.push_back(Renglon{QStringList(f.columnas, QString())});
        return &rs.back();
    };
    // The heading rows above hold text in every column: the first movement
    // always starts a row.  So does the first movement under an account
    // heading, whose merged cell would hide whatever a side wrote beside it.
    bool bajoEncabezado = true;
    // Tells whether the movement needs a new row. A debit followed by a credit of the same group
    // share one: the debit filled the left cells, the right ones are still blank, so the credit is
    // written beside it. Two debits in a row find the left side filled and take two rows.
    const auto ocupado = [&](bool izquierda) {
        if (rs.empty() || bajoEncabezado) return true;
        const Renglon &r = rs.back();
        for (int c = izquierda ? f.izqDesde : f.derDesde; c <= (izquierda ? f.izqHasta : f.derHasta); ++c)
            if (!r.celdas[c].trimmed().isEmpty()) return true;
        return false;
    };
    // The ISPT statement closes every year with the sum of its abonos.
    const bool totalesAnio = qstrcmp(f.nombre, "grdISPTPagar") == 0;
    // Credits since the last year total. It is added up for every family, but only the ISPT
    // statement writes it out.
    qint64 totalAnio = 0;
    // 0 means that no movement has been seen, which keeps a year total from being written above
    // the first one.
    int anioAnterior = 0;
    // Writes the year's credits into the right amount column of a row of their own and clears the
    // sum, so the next year starts from zero.
    const auto cierraAnio = [&] {
        Renglon *r = agrega();
        r->celdas[f.colDerecha] = MarcoReporte::Importe(totalAnio);
        r->negrita = r->subrayado = true;
        totalAnio = 0;
    };
    // The running balance shown on each row. It restarts at a group change and, in some families,
    // at an account change, while e.total is never reset.
    qint64 saldo = 0;
    // 0 stands for no account yet, so the first movement with a nonzero account id gets its
    // heading.
    int cuentaAnterior = 0;
    // Starts at the key that G::Ninguno always gives, so a family without grouping never breaks.
    // In a family grouped by date the first movement differs already, its year not being 0, and
    // opens a group like any other.
    auto grupoAnterior = claveGrupo(G::Ninguno, Movimiento{});
    for (const Movimiento &m : movimientos) {
        // The heading goes in before the group test below, so that a break falling on the same
        // movement comes after the account's name.
        if (m.idCuenta != cuentaAnterior && f.encabezado != E::Ninguno) {
            Renglon *r = agrega();
            r->celdas[f.encabezadoDesde] = m.cuenta;
            r->negrita = true;
            // ColumnaSola leaves the name in its one cell. The others merge cells: over the full
            // width for TodasLasColumnas, for instance 0 to 7 in an 8-column statement, or from
            // encabezadoDesde to encabezadoHasta for Unido.
            if (f.encabezado != E::ColumnaSola) {
                r->unirDesde = f.encabezadoDesde;
                r->unirHasta = f.encabezado == E::TodasLasColumnas ? f.columnas - 1 : f.encabezadoHasta;
            }
            // Without this flag the balance runs on from one account into the next for as long as
            // the group key stays the same.
            if (f.reinicia) saldo = 0;
            bajoEncabezado = true;
        }
        const bool izquierda = vaALaIzquierda(f, m.cargo, m.abono);
        const auto grupo = claveGrupo(f.grupo, m);
        // Two accounts with movements in the same month have equal AnioMes keys, so a change of
        // account is not by itself a group change; the new row then comes from bajoEncabezado
        // through ocupado.
        if (grupo != grupoAnterior) {
            // The closing row must be added before the new group's first row. Testing here is
            // enough, because the ISPT family groups by year and month: a new year always means a
            // new key.
            if (totalesAnio && anioAnterior > 0 && m.fecha.year() != anioAnterior) cierraAnio();
            // The grid row just above the new group, counted from 0 with the heading rows
            // included. With 3 heading rows and 5 rows written it is 3 + 5 - 1 = 7, the last one
            // written; it has to be taken before the append below. For a first movement without an
            // account heading it is 2, the last heading row.
            e.filasCorte << f.filasEncabezado + int(rs.size()) - 1;
            // A new group always starts on its own row, even if this side of the previous row is
            // free; otherwise two groups could share a row.
            agrega();
            saldo = 0;
        } else if (ocupado(izquierda)) {
            agrega();
        }
        // Cleared only once the movement has its row: ocupado needed it to keep the side cells
        // from being written into the account heading.
        bajoEncabezado = false;
        // Taken after the last append of this pass, as an earlier reference could point to storage
        // the vector has since given up.
        Renglon &r = rs.back();
        // Cells arrive as pairs of column and text; a column outside the family's width is dropped
        // rather than written past the end of the row.
        for (const auto &[columna, texto] : m.celdas)
            if (columna >= 0 && columna < f.columnas) r.celdas[columna] = texto;
        // Chooses the amount that belongs to the side. Debits on the left: left gives cargo, right
        // gives abono. Credits on the left: left gives abono (false == true fails), right gives
        // cargo (false == false holds).
        const qint64 lado = f.ladoPorCargo == izquierda ? m.cargo : m.abono;
        r.celdas[izquierda ? f.colIzquierda : f.colDerecha] = MarcoReporte::Importe(lado);
        // The sign depends on the nature of the account, not on the side. A debit of 500 changes
        // the balance by +500 when deudora is set and by -500 when it is not.
        const qint64 cambio = f.deudora ? m.cargo - m.abono : m.abono - m.cargo;
        saldo += cambio;
        // Runs over all accounts and groups, so the closing row shows the sum of the whole
        // statement even where the running balance restarted.
        e.total += cambio;
        r.celdas[f.colSaldo] = MarcoReporte::Importe(saldo);
        cuentaAnterior = m.idCuenta;
        grupoAnterior = grupo;
        totalAnio += m.abono;
        anioAnterior = m.fecha.year();
    }
    // With no movements the statement stays without rows: there is neither a year total nor a
    // "Saldo Total".
    if (!movimientos.empty()) {
        // The last year has no later movement to close it, so it is closed here, ahead of the
        // grand total.
        if (totalesAnio) cierraAnio();
        Renglon *r = agrega();
        // The label takes the two columns before the balance, merged. With the balance in column 8
        // it covers 6 and 7 and the total stands in 8.
        r->celdas[f.colSaldo - 2] = QStringLiteral("Saldo Total");
        r->unirDesde = f.colSaldo - 2;
        r->unirHasta = f.colSaldo - 1;
        r->celdas[f.colSaldo] = MarcoReporte::Importe(e.total);
        r->negrita = true;
    }
    return e;
}

// Keeps the text up to two characters past the first blank. "SEM 12 [16/03 - 22/03]" has its blank
// at 3, so n = 3 + 1 + 2 = 6 and the result is "SEM 12". For a one-digit number the second
// character is a blank, which trimmed removes. Without any blank the first two characters are
// kept; an empty text stays empty.
QString numeroPeriodo(const QString &texto) {
    const int blanco = int(texto.indexOf(u' '));
    const int n = blanco < 0 ? 2 : blanco + 1 + 2;
    return texto.left(n).trimmed();
}

// Returns what stands between the first "[" and the next "]", trimmed: "SEM 12 [16/03 - 22/03]"
// gives "16/03 - 22/03". If either bracket is absent the result is empty.
QString fechasPeriodo(const QString &texto) {
    const qsizetype abre = texto.indexOf(u'[');
    if (abre < 0) return {};
    // The search starts after the opening bracket, so a "]" that comes earlier in the text cannot
    // give a negative length.
    const qsizetype cierra = texto.indexOf(u']', abre + 1);
    if (cierra < 0) return {};
    return texto.mid(abre + 1, cierra - abre - 1).trimmed();
}

namespace {

// The upper-cased name of a month, as the state tax on wages shows it.
QString mesEnMayusculas(int mes) {
    static const char *const nombres[] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                                          "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    // The array counts from 0, hence mes - 1. Values outside 1-12 give an empty text; celdasDeLado
    // passes 0 on purpose when the date is not valid.
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(nombres[mes - 1]) : QString();
}

// Compares the characters, not the pointers, since equal literals need not share an address.
bool esRejilla(const Familia &f, std::initializer_list<const char *> nombres) {
    for (const char *n : nombres)
        if (qstrcmp(f.nombre, n) == 0) return true;
    return false;
}

}  // namespace

// The same cells from a row held as a hash of column name to text. A column absent from the hash
// reads as empty text, just as leeMovimientos' reader answers for a column its query does not
// have.
Celdas celdasDeLado(const Familia &f, const QHash<QString, QString> &fila, bool izquierda) {
    return celdasDeLado(
        f, [&](const char *columna) { return fila.value(QString::fromLatin1(columna)); }, izquierda);
}

// Gives the descriptive cells of one side as pairs of column and text; the amounts and the balance
// are added by arma. The reader is asked by column alias, so each name used here must match an
// alias in the family's query or the cell stays blank. Reading is lazy: only the columns of the
// branch taken are fetched.
Celdas celdasDeLado(const Familia &f, const LectorColumna &v, bool izquierda) {
    // The queries join series and number with a blank between, so a document that is not there
    // comes as " ". Trimming makes that count as nothing, where a plain isEmpty would not.
    const auto hay = [&](const char *columna) { return !v(columna).trimmed().isEmpty(); };
    const QString fecha = v("fecha");
    // Trimmed and upper-cased for comparing only; the cells show the text as stored, through
    // v("documento").
    const QString documento = v("documento").trimmed().toUpper();
    const QDate dia = fechaDeTexto(fecha);
    // The month, year and bimester as texts, written only by the families
    // that show them: this runs once per movement.
    const auto numeroDelDia = [&](int n) { return dia.isValid() ? QString::number(n) : QString(); };
    const auto mes = [&] { return numeroDelDia(dia.month()); };
    const auto anio = [&] { return numeroDelDia(dia.year()); };
    const auto bimestre = [&] { return numeroDelDia((dia.month() + 1) / 2); };
    // Joins both parts of a period's text: "SEM 12 [16/03 - 22/03]" becomes "SEM 12 16/03 -
    // 22/03".
    const auto periodo = [&](const char *columna) {
        return numeroPeriodo(v(columna)) + u' ' + fechasPeriodo(v(columna));
    };
    if (esRejilla(f, {"grdDeudoresEmp", "grdDeudoresVar"})) {
        if (izquierda) {
            // The kind of document decides which cheque is shown: the petty cash's first payment
            // for CAJA, the loan's for PRES PER, none for the rest, which then show their document
            // alone.
            const QString cheque = documento == QLatin1String("CAJA")       ? v("numchequecaja")
                                   : documento == QLatin1String("PRES PER") ? v("numchequepres")
                                                                            : QString();
            return {{0, fecha}, {1, v("documento") + u' ' + cheque}};
        }
        // The prefix is added only when there is a voucher number, so that no bare "F. " appears.
        const QString ficha = hay("numficha") ? QStringLiteral("F. ") + v("numficha") : QString();
        // A nómina credit splits its description into period and dates over columns 5 and 6; other
        // credits put the whole description in column 4 instead.
        if (documento == QLatin1String("NOM"))
            return {{3, fecha},
                    {4, v("numchequenom")},
                    {5, numeroPeriodo(v("descripcion"))},
                    {6, fechasPeriodo(v("descripcion"))},
                    {7, ficha}};
        return {{3, fecha}, {4, v("descripcion")}, {5, QString()}, {6, QString()}, {7, ficha}};
    }
    if (esRejilla(f, {"grdAntiProvBien"})) {
        if (izquierda) return {{0, fecha}, {1, v("numcheque")}, {2, QString()}};
        return {{4, fecha}, {5, v("numfactura")}};
    }
    if (esRejilla(f, {"grdAcreedorDiverso"})) {
        if (izquierda) return {{0, fecha}, {1, v("numcheque")}};
        // A petty cash number takes precedence over a deposit voucher.
        const QString origen =
            hay("numcaja") ? QStringLiteral("Caja: ") + v("numcaja") : QStringLiteral("Ficha: ") + v("numficha");
        return {{3, fecha}, {4, origen}, {5, v("descripcion")}};
    }
    if (esRejilla(f, {"grdIVAporRec", "grdIVARec", "grdIVAporCob", "grdIVACob"})) {
        // The invoice or petty cash that carried the tax, and the cheque or
        // note that paid or cleared it, whichever side the movement takes.
        if (izquierda) {
            // The invoice is tried first, then the petty cash. The test has to use hay, because
            // the invoice text is a lone blank when no invoice was joined.
            const QString origen = hay("numfactura") ? QStringLiteral("Fac. ") + v("numfactura")
                                   : hay("numcaja")  ? QStringLiteral("Caja: ") + v("numcaja")
                                                     : QString();
            return {{0, fecha}, {1, origen}};
        }
        // The cheque goes before the note; with neither, the date stands alone.
        const QString pago = hay("numcheque") ? v("numcheque")
                             : hay("numnota") ? QStringLiteral("Nota: ") + v("numnota")
                                              : QString();
        return {{3, fecha}, {4, pago}};
    }
    if (esRejilla(f, {"grdAnticipoISR"})) {
        if (izquierda) return {{1, fecha}, {2, v("numcheque")}, {3, v("nombanco")}};
        return {{5, fecha}, {6, v("numpoliza")}};
    }
    if (esRejilla(f, {"grdAnticipoIVA"})) {
        if (izquierda)
            return {{1, fecha},
                    {2, hay("numfactura") ? QStringLiteral("F-") + v("numfactura") : QString()},
                    {3, v("nomcliente")}};
        // A credit with a note shows its full date and the note; otherwise the cell holds just the
        // month number, beside the number of the accounting entry.
        if (hay("numnota")) return {{5, fecha}, {6, QStringLiteral("Nota: ") + v("numnota")}};
        return {{5, mes()}, {6, v("numpoliza")}};
    }
    if (esRejilla(f, {"grdRetISRHonorarios", "grdRetIVAHonorarios", "grdRetIVAFletes", "grdRetISRArrendamiento",
                      "grdRetIVAArrendamiento"})) {
        if (izquierda) return {{0, fecha}, {1, v("numcheque")}};
        // The document's kind and number name the withholding's origin, and column 5 holds whom it
        // was withheld from, which the query takes from the invoice or, for GASTOS D, from the
        // cheque.
        return {{3, fecha}, {4, v("documento") + u' ' + v("numdocumento")}, {5, v("nomproveedor")}};
    }
    if (esRejilla(f, {"grdSubsidio"})) {
        if (izquierda) return {{0, fecha}, {1, numeroPeriodo(v("nomperiodo"))}, {2, fechasPeriodo(v("nomperiodo"))}};
        // The date on this side is the cheque's, not the movement's; the query gives 1900-01-01
        // when there is no cheque.
        return {{4, v("fechach")}, {5, v("clavecheque") + u' ' + v("numchequecomp")}, {6, v("tipoimpuesto")}};
    }
    if (esRejilla(f, {"grdCreditos"})) {
        // The bimester and year come from the movement's date by the same formula as the group key
        // in claveGrupo, so the cells agree with where the groups break.
        if (izquierda) return {{0, bimestre()}, {1, anio()}};
        return {{3, fecha}, {4, v("numcheque")}, {5, periodo("descripcion")}};
    }
    if (esRejilla(f, {"grdIncentivosPagar"})) {
        if (izquierda) return {{1, fecha}, {2, numeroPeriodo(v("nomperiodo"))}, {3, fechasPeriodo(v("nomperiodo"))}};
        return {{5, fecha}, {6, v("numcheque")}};
    }
    if (esRejilla(f, {"grdISPTPagar"})) {
        if (izquierda) return {{0, fecha}, {1, v("lineacaptura")}, {2, v("numcheque")}};
        return {{4, fecha}, {5, periodo("nomperiodo")}};
    }
    if (esRejilla(f, {"grdSegPatron"})) {
        if (izquierda) return {{0, fecha}, {1, v("numcheque")}};
        // The month and fiscal year are those of the accounting entry, which may differ from the
        // movement's own date.
        return {{3, v("mesdoc")}, {4, v("ejerciciodoc")}};
    }
    if (esRejilla(f, {"grdInfoPatron"})) {
        if (izquierda) return {{0, fecha}, {1, v("numcheque")}, {2, QString()}};
        return {{4, v("mesdoc")}, {5, v("ejerciciodoc")}};
    }
    if (esRejilla(f, {"grdSegTrabajador"})) {
        // The left side shows the month of the entry's first payment, the right side the bimester
        // of the movement's date.
        if (izquierda) return {{0, fecha}, {1, v("mesdoc")}, {2, v("numcheque")}};
        return {{4, bimestre()}, {5, anio()}};
    }
    if (esRejilla(f, {"grd3SobreNomina"})) {
        if (izquierda) return {{0, fecha}, {1, v("numcheque")}};
        return {{3, fecha}, {4, mesEnMayusculas(dia.isValid() ? dia.month() : 0)}};
    }
    // A grid name that matches no branch gets no texts; arma would still write its amounts.
    return {};
}

namespace {

// The text of a payment: its cheque kind and number ("clave número").
#define QV_SOPORTE_CHEQUE(x)                                \
    "COALESCE(" x ".clavecheque, '') || ' ' || COALESCE(" x \
    ".numchequecomp, '') AS numcheque, "                    \
    "COALESCE(" x ".nombanco, '') AS nombanco"
// The cheque of the movement, its first register row.
#define QV_SOPORTE_JOIN_CHEQUE "LEFT JOIN vista_cheques_datos_principales ch ON ch.idcheque = c.idcheque "
// A movement's invoice, petty cash and note as the IVA and withholding
// statements name them, and the document that orders them.
#define QV_SOPORTE_DOCUMENTOS                                                                      \
    "COALESCE(fac.serie, '') || ' ' || COALESCE(CAST(fac.numfactura AS TEXT), '') AS numfactura, " \
    "COALESCE(ch.clavecheque, '') || ' ' || COALESCE(ch.numchequecomp, '') AS numcheque, "         \
    "COALESCE(n.serie, '') || ' ' || COALESCE(CAST(n.numnota AS TEXT), '') AS numnota, "           \
    "COALESCE(CAST(caja.numcajachica AS TEXT), '') AS numcaja, c.idcheque, c.idfactura, c.idcajachica, c.idnota, "
// Supplies the aliases ch, fac, caja and n that QV_SOPORTE_DOCUMENTOS reads, so the two go
// together. Left joins keep a movement that has no such document, and the test for an id above 0
// sits in the ON clause because in a WHERE it would drop those movements. The literals are simply
// pasted together, so each piece must end in a blank.
#define QV_SOPORTE_JOIN_DOCUMENTOS                                                             \
    QV_SOPORTE_JOIN_CHEQUE                                                                     \
    "LEFT JOIN facturas fac ON fac.idfactura = c.idfactura AND c.idfactura > 0 "               \
    "LEFT JOIN \"caja chica\" caja ON caja.idcajachica = c.idcajachica AND c.idcajachica > 0 " \
    "LEFT JOIN notas n ON n.idnota = c.idnota AND c.idnota > 0 "
// The nómina of the movement.
#define QV_SOPORTE_JOIN_NOMINA \
    "LEFT JOIN vista_nominas_datos_principales nom ON nom.idnomina = c.idnomina AND c.idnomina > 0 "
// Supplies the alias pol, which the families that show an entry's number, month or fiscal year
// refer to.
#define QV_SOPORTE_JOIN_POLIZA "LEFT JOIN vista_polizas pol ON pol.idpoliza = c.idpoliza AND c.idpoliza > 0 "
// The first cheque of a nómina's or petty-cash payment and the first of a
// loan, and the deposit voucher, each "clave número" (blank when none).  The
// first payment is looked up only for a movement of a nómina or a petty-cash
// document: most movements of these accounts are neither, and a lookup for
// each of them would cost as much as reading the movements themselves.
#define QV_SOPORTE_DEUDORES                                                                                          \
    "CASE WHEN c.idnomina > 0 THEN COALESCE((SELECT COALESCE(r.clavecheque, '') || ' ' || "                          \
    "COALESCE(r.numchequecomp, '') FROM vista_nom_reg r WHERE r.idnomina = c.idnomina AND r.tiporegistro = 'Abono' " \
    "ORDER BY r.fecharegistro LIMIT 1), ' ') ELSE ' ' END AS numchequenom, "                                         \
    "CASE WHEN c.idcajachica > 0 THEN COALESCE((SELECT COALESCE(r.clavecheque, '') || ' ' || "                       \
    "COALESCE(r.numchequecomp, '') FROM vista_caja_reg r WHERE r.idcajachica = c.idcajachica "                       \
    "AND r.tiporegistro = 'Abono' ORDER BY r.fecharegistro LIMIT 1), ' ') ELSE ' ' END AS numchequecaja, "           \
    "COALESCE(tch.clavecheque, '') || ' ' || COALESCE(ch.numchequecomp, '') AS numchequepres, "                      \
    "COALESCE(f.numfichacomp, '') AS numficha"
// The loan's cheque, from the cheque and its kind alone: the debtor
// statements need no more of it, and the cheque view, a join, cannot be
// merged into a left join on SQLite, which would build it whole for each run.
#define QV_SOPORTE_JOIN_CHEQUE_PRESTAMO                                    \
    "LEFT JOIN cheques ch ON ch.idcheque = c.idcheque AND c.idcheque > 0 " \
    "LEFT JOIN \"tipos cheque\" tch ON tch.tipocheque = ch.tipocheque "
// Supplies the alias f, from which QV_SOPORTE_DEUDORES and the sundry creditors' query take the
// voucher number.
#define QV_SOPORTE_JOIN_FICHA "LEFT JOIN \"fichas deposito\" f ON f.idficha = c.idficha AND c.idficha > 0 "

// A family's columns after the common ones, its lookups and its order.
// Every value the user chose goes in as a bound parameter.
struct ConsultaFamilia {
    // The grids that share this query; consultaDe searches these names.
    std::vector<const char *> rejillas;
    // Pieces of SQL set into the text of consultaMovimientos: columnas follows a comma and stands
    // before FROM, so it must not end in a comma; uniones runs straight into WHERE, so it must end
    // in a blank; orden is followed by the movement's id as the last key.
    const char *columnas, *uniones, *orden;
};

// One entry per query shape. The column aliases are the names celdasDeLado asks for, and some also
// serve in the order, such as fechadoc and numdocumento, so renaming one means changing each use.
// The fallback values 0 and '1900-01-01' put movements without a document ahead of dated ones
// instead of leaving nulls, which SQLite and PostgreSQL sort at opposite ends.
const std::vector<ConsultaFamilia> &consultas() {
    static const std::vector<ConsultaFamilia> tabla{
        {{"grdDeudoresEmp"},
         QV_SOPORTE_DEUDORES,
         QV_SOPORTE_JOIN_CHEQUE_PRESTAMO QV_SOPORTE_JOIN_FICHA,
         "c.posicion, c.fecha"},
        {{"grdDeudoresVar"},
         QV_SOPORTE_DEUDORES ", COALESCE(deud.numdocumento, 0) AS numdocumento, "
                             "COALESCE(deud.fecha, '1900-01-01') AS fechadoc, c.iddeudordiverso AS idgrupo",
         QV_SOPORTE_JOIN_CHEQUE_PRESTAMO QV_SOPORTE_JOIN_FICHA
         "LEFT JOIN \"deudores diversos\" deud ON deud.iddeudordiverso = c.iddeudordiverso AND c.iddeudordiverso > 0 ",
         "c.posicion, fechadoc, c.documento, numdocumento, c.iddocumento, c.fecha"},
        {{"grdAntiProvBien"},
         "c.idnomina, COALESCE(ch.clavecheque, '') || ' ' || COALESCE(ch.numchequecomp, '') AS numcheque, "
         "COALESCE(fac.serie, '') || ' ' || COALESCE(CAST(fac.numfactura AS TEXT), '') AS numfactura, "
         "COALESCE(anti.numanticipo, 0) AS numanticipo, COALESCE(anti.fechaanticipo, '1900-01-01') AS fechaanticipo, "
         "c.idcheque, c.idfactura, c.idanticipo AS idgrupo",
         QV_SOPORTE_JOIN_CHEQUE "LEFT JOIN facturas fac ON fac.idfactura = c.idfactura AND c.idfactura > 0 "
                                "LEFT JOIN anticipos anti ON anti.idanticipo = c.idanticipo AND c.idanticipo > 0 ",
         "c.posicion, fechaanticipo, numanticipo"},
        {{"grdAcreedorDiverso"},
         "COALESCE(caja.numcajacomp, '') AS numcaja, COALESCE(f.numfichacomp, '') AS numficha, " QV_SOPORTE_CHEQUE(
             "ch") ", COALESCE(acreed.numdocumento, 0) AS numdocumento, "
                   "COALESCE(acreed.fecha, '1900-01-01') AS fechadoc, c.idcajachica, c.idficha, c.idcheque",
         QV_SOPORTE_JOIN_CHEQUE QV_SOPORTE_JOIN_FICHA
         "LEFT JOIN \"caja chica\" caja ON caja.idcajachica = c.idcajachica AND c.idcajachica > 0 "
         "LEFT JOIN \"acreedores diversos\" acreed ON acreed.idacreedordiverso = c.idacreedordiverso "
         "AND c.idacreedordiverso > 0 ",
         "c.posicion, fechadoc, c.documento, numdocumento, c.iddocumento, c.fecha"},
        {{"grdIVAporRec", "grdIVARec", "grdIVAporCob", "grdIVACob"},
         QV_SOPORTE_DOCUMENTOS
         "COALESCE(CASE UPPER(TRIM(c.documento)) WHEN 'FAC' THEN fac.fechafactura WHEN 'CAJA' THEN caja.fecha END, "
         "'1900-01-01') AS fechadoc, "
         "COALESCE(CASE UPPER(TRIM(c.documento)) WHEN 'FAC' THEN fac.numfactura WHEN 'CAJA' THEN caja.numcajachica "
         "END, 0) AS numdocumento",
         QV_SOPORTE_JOIN_DOCUMENTOS,
         "c.posicion, fechadoc, c.documento, numdocumento, c.iddocumento, c.fecha"},
        {{"grdAnticipoISR"},
         QV_SOPORTE_CHEQUE("ch") ", COALESCE(pol.numpoliza, 0) AS numpoliza, COALESCE(pol.mes, 0) AS mespoliza, "
                                 "c.idcheque, c.idpoliza",
         QV_SOPORTE_JOIN_CHEQUE QV_SOPORTE_JOIN_POLIZA,
         "c.posicion, c.ejercicio, c.fecha"},
        {{"grdAnticipoIVA"},
         "COALESCE(fac.numfaccomp, '') AS numfactura, COALESCE(fac.nomcliente, '') AS nomcliente, "
         "COALESCE(pol.numpoliza, 0) AS numpoliza, COALESCE(pol.mes, 0) AS mespoliza, "
         "COALESCE(nota.serie, '') || COALESCE(CAST(nota.numnota AS TEXT), '') AS numnota, "
         "c.idfactura, c.idnota, c.idpoliza",
         QV_SOPORTE_JOIN_POLIZA "LEFT JOIN facturas fac ON fac.idfactura = c.idfactura AND c.idfactura > 0 "
                                "LEFT JOIN notas nota ON nota.idnota = c.idnota AND c.idnota > 0 ",
         "c.posicion, c.ejercicio, c.fecha"},
        {{"grdRetISRHonorarios", "grdRetIVAHonorarios", "grdRetIVAFletes", "grdRetISRArrendamiento",
          "grdRetIVAArrendamiento"},
         QV_SOPORTE_DOCUMENTOS
         "COALESCE(CASE WHEN UPPER(TRIM(c.documento)) IN ('FAC', 'CAJA') THEN fac.nomproveedor "
         "WHEN UPPER(TRIM(c.documento)) = 'GASTOS D' THEN ch.beneficiario END, '') AS nomproveedor, "
         "COALESCE(CASE UPPER(TRIM(c.documento)) WHEN 'FAC' THEN fac.fechafactura WHEN 'CAJA' THEN caja.fecha "
         "WHEN 'GASTOS D' THEN ch.fecha END, '1900-01-01') AS fechadoc, "
         "COALESCE(CASE UPPER(TRIM(c.documento)) WHEN 'FAC' THEN fac.numfactura WHEN 'CAJA' THEN caja.numcajachica "
         "WHEN 'GASTOS D' THEN ch.numcheque END, 0) AS numdocumento",
         QV_SOPORTE_JOIN_DOCUMENTOS,
         "c.posicion, c.fecha"},
        {{"grdSubsidio"},
         "COALESCE(nom.nomperiodo, '') AS nomperiodo, COALESCE(imp.tipoimpuesto, '') AS tipoimpuesto, "
         "COALESCE(imp.lineacaptura, '') AS lineacaptura, COALESCE(ch.clavecheque, '') AS clavecheque, "
         "COALESCE(ch.numchequecomp, '') AS numchequecomp, COALESCE(ch.fecha, '1900-01-01') AS fechach, "
         "c.idnomina, c.idimpuesto, c.idcheque",
         QV_SOPORTE_JOIN_CHEQUE QV_SOPORTE_JOIN_NOMINA
         "LEFT JOIN vista_impuestos_datos_principales imp ON imp.idimpuesto = c.idimpuesto AND c.idimpuesto > 0 ",
         "c.posicion, c.fecha"},
        {{"grdCreditos"},
         "COALESCE(liq.numliqbim, 0) AS numliqbim, COALESCE(nr.numperiodo, 0) AS numperiodo, "
         "COALESCE(nr.nomperiodo, '') AS nomperiodo, COALESCE(pol.ejercicio, 0) AS ejerciciodoc, "
         "COALESCE(pol.mes, 0) AS mesdoc, COALESCE(pol.numpoliza, 0) AS numdocumento, " QV_SOPORTE_CHEQUE(
             "nch") ", c.idcheque, c.idnomina, c.idpoliza",
         QV_SOPORTE_JOIN_POLIZA
         "LEFT JOIN conta_general.liqbimestral liq ON liq.mes = c.mes "
         // The nómina's largest payment and the cheque that paid it.
         "LEFT JOIN vista_nominas_registro nr ON nr.idnominaregistro = (SELECT r.idnominaregistro "
         "FROM vista_nominas_registro r WHERE r.idnomina = c.idnomina ORDER BY r.cantidadpagada DESC LIMIT 1) "
         "LEFT JOIN vista_cheques_datos_principales nch ON nch.idcheque = nr.idcheque AND nr.idcheque > 0 ",
         "c.posicion, c.ejercicio, numliqbim, c.documento DESC, c.fecha"},
        {{"grdIncentivosPagar"},
         "COALESCE(nom.numperiodo, 0) AS numperiodo, COALESCE(nom.nomperiodo, '') AS nomperiodo, " QV_SOPORTE_CHEQUE(
             "ch") ", COALESCE(nom.fechapago, '1900-01-01') AS fechadoc, c.idnomina, c.idcheque",
         QV_SOPORTE_JOIN_CHEQUE QV_SOPORTE_JOIN_NOMINA,
         "c.posicion, fechadoc, numperiodo, c.iddocumento, c.fecha"},
        {{"grdISPTPagar"},
         "COALESCE(nom.numperiodo, 0) AS numperiodo, COALESCE(nom.nomperiodo, '') AS nomperiodo, " QV_SOPORTE_CHEQUE(
             "ch") ", COALESCE(imp.lineacaptura, '') AS lineacaptura, c.idnomina, c.idcheque",
         QV_SOPORTE_JOIN_CHEQUE QV_SOPORTE_JOIN_NOMINA
         "LEFT JOIN impuestos imp ON imp.idimpuesto = c.idimpuesto AND c.idimpuesto > 0 ",
         "c.posicion, c.fecha"},
        {{"grdSegPatron", "grdInfoPatron"},
         "COALESCE(nom.numperiodo, 0) AS numperiodo, COALESCE(nom.nomperiodo, '') AS nomperiodo, " QV_SOPORTE_CHEQUE(
             "ch") ", COALESCE(pol.ejercicio, 0) AS ejerciciodoc, COALESCE(pol.mes, 0) AS mesdoc, "
                   "COALESCE(pol.numpoliza, 0) AS numdocumento, c.idcheque, c.idnomina, c.idpoliza",
         QV_SOPORTE_JOIN_CHEQUE QV_SOPORTE_JOIN_NOMINA QV_SOPORTE_JOIN_POLIZA,
         "c.posicion, ejerciciodoc, mesdoc, numdocumento, c.iddocumento, c.fecha"},
        {{"grdSegTrabajador"},
         "COALESCE(nom.numperiodo, 0) AS numperiodo, COALESCE(nom.nomperiodo, '') AS nomperiodo, "
         "COALESCE(pr.ejercicio, 0) AS ejerciciodoc, COALESCE(pr.mes, 0) AS mesdoc, "
         "COALESCE(pr.numpoliza, 0) AS numdocumento, " QV_SOPORTE_CHEQUE("pch") ", c.idcheque, c.idnomina, c.idpoliza",
         QV_SOPORTE_JOIN_NOMINA
         // The entry's first payment and the cheque that made it.
         "LEFT JOIN vista_polizas_registro pr ON pr.idpolizaregistro = (SELECT MIN(r.idpolizaregistro) "
         "FROM \"polizas registro\" r WHERE r.idpoliza = c.idpoliza) "
         "LEFT JOIN vista_cheques_datos_principales pch ON pch.idcheque = pr.idcheque AND pr.idcheque > 0 ",
         "c.posicion, c.fecha"},
        {{"grd3SobreNomina"},
         "COALESCE(ch.clavecheque, '') || ' ' || COALESCE(ch.numchequecomp, '') AS numcheque, "
         "COALESCE(CAST(caja.numcajachica AS TEXT), '') AS numcaja, "
         "COALESCE(CASE WHEN UPPER(TRIM(c.documento)) = 'GASTOS D' THEN ch.fecha "
         "WHEN UPPER(TRIM(c.documento)) = 'CAJA' THEN caja.fecha "
         "WHEN UPPER(TRIM(c.documento)) IN ('2% S/NOMINAS', 'POL', 'SS INFO') THEN pol.fecha END, '1900-01-01') "
         "AS fechadoc, "
         "COALESCE(CASE WHEN UPPER(TRIM(c.documento)) = 'GASTOS D' THEN ch.numcheque "
         "WHEN UPPER(TRIM(c.documento)) = 'CAJA' THEN caja.numcajachica "
         "WHEN UPPER(TRIM(c.documento)) IN ('2% S/NOMINAS', 'POL', 'SS INFO') THEN pol.numpoliza END, 0) "
         "AS numdocumento, c.idcheque, c.idpoliza, c.idcajachica",
         QV_SOPORTE_JOIN_CHEQUE QV_SOPORTE_JOIN_POLIZA
         "LEFT JOIN \"caja chica\" caja ON caja.idcajachica = c.idcajachica AND c.idcajachica > 0 ",
         "c.posicion, fechadoc, c.documento, numdocumento, c.iddocumento, c.fecha"},
    };
    return tabla;
}

// Returns a pointer into the static table, or nullptr for a grid without a query, which
// consultaMovimientos turns into an empty text.
const ConsultaFamilia *consultaDe(const Familia &f) {
    for (const ConsultaFamilia &c : consultas())
        for (const char *r : c.rejillas)
            if (qstrcmp(r, f.nombre) == 0) return &c;
    return nullptr;
}

// Columns that hold a date and show as "dd/mm/yyyy".
bool esColumnaFecha(const QString &columna) {
    // Compared in lower case, so the caller lowers the column name first. A new date alias has to
    // be added here, or its cell would show the raw text of the value.
    return columna == QLatin1String("fecha") || columna == QLatin1String("fechach") ||
           columna == QLatin1String("fechadoc") || columna == QLatin1String("fechaanticipo");
}

}  // namespace

// Builds the SELECT with placeholders only: :c0 onwards for the accounts, :hasta as an exclusive
// upper bound, and :desde when a period is asked for. The movement's id closes the order, so
// movements that tie on the other keys come out the same way on every run. The pieces are replaced
// by a single arg call, so a % inside one of them is not taken for a placeholder.
QString consultaMovimientos(const Familia &f, int numSubcuentas, bool porPeriodo) {
    const ConsultaFamilia *cf = consultaDe(f);
    // With no accounts the list would be "IN ()", which PostgreSQL rejects. The empty text tells
    // leeMovimientos that there is nothing to run.
    if (!cf || numSubcuentas <= 0) return {};
    QStringList marcas;
    // Three accounts give ":c0, :c1, :c2"; leeMovimientos binds the same names, without the colon.
    for (int i = 0; i < numSubcuentas; ++i) marcas << QStringLiteral(":c%1").arg(i);
    // The movement's day as its "yyyy-mm-dd" text: the statements show the
    // day alone, and the PostgreSQL driver would parse a date and time out of
    // every row's timestamp (the order still follows the stored one).
    return QStringLiteral(
               "SELECT c.idcuentacontable, c.nomctamayor, c.nomcuentacontable, substr(CAST(c.fecha AS TEXT), 1, 10) "
               "AS fecha, c.descripcion, c.cargo, c.abono, c.documento, c.iddocumento, c.documentoref, "
               "c.iddocumentoref, %1 FROM vista_contabilidad c "
               "%2WHERE c.idcuentacontable IN (%3) AND c.fecha < :hasta%4 "
               "ORDER BY %5, c.idcontabilidad")
        .arg(QString::fromLatin1(cf->columnas), QString::fromLatin1(cf->uniones), marcas.join(QStringLiteral(", ")),
             porPeriodo ? QStringLiteral(" AND c.fecha >= :desde") : QString(), QString::fromLatin1(cf->orden));
}

// Finds the ids of the named accounts under one major. A name not found there adds nothing, so the
// list may be shorter than subcuentas, and a name given twice still yields its account once.
QList<int> idsSubcuentas(db::Connection &conn, int idMayor, const QStringList &subcuentas) {
    QList<int> ids;
    if (subcuentas.isEmpty()) return ids;
    // The names go in as bound values, one placeholder each: a name may
    // hold any character.
    QStringList marcas;
    for (int i = 0; i < subcuentas.size(); ++i) marcas << QStringLiteral(":n%1").arg(i);
    // A major account belongs to itself and a subaccount to its idctamayor. The CASE brings both
    // to one id, so the major's own name can be asked for like any subaccount's.
    db::Query q(conn, QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                     "nomcuentacontable IN (%1) AND CASE WHEN esctamayor = 1 THEN idcuentacontable "
                                     "ELSE idctamayor END = :mayor ORDER BY idcuentacontable")
                          .arg(marcas.join(QStringLiteral(", "))));
    for (int i = 0; i < subcuentas.size(); ++i) q.bind(QStringLiteral("n%1").arg(i), subcuentas[i]);
    q.bind(QStringLiteral("mayor"), idMayor);
    // The ids come in ascending order because of the query's ORDER BY, not in the order of the
    // names given.
    for (q.open(); !q.eof(); q.next()) ids << q.value(0).toInt();
    return ids;
}

// Reads the movements of the given accounts with their texts ready for arma. It returns an empty
// list when no name matches an account or the family has no query. If consulta is given, it
// receives the SQL text, placeholders included.
std::vector<Movimiento> leeMovimientos(db::Connection &conn, const Familia &f, int idMayor,
                                       const QStringList &subcuentas, const Periodo &p, QString *consulta) {
    std::vector<Movimiento> ms;
    // The subaccounts by their ids, read first, not by name and major in the
    // movement query: PostgreSQL then counts each account's movements from
    // the ledger's statistics, where through the catalog it took each for an
    // average account (2,700 movements where a sundry debtor had 10,000) and
    // read them one account at a time through the index instead of in one
    // pass over the ledger: ten debtors' hundred thousand movements of a year
    // took 0.71 s on the server that way, 0.30 s by their ids.
    const QList<int> ids = idsSubcuentas(conn, idMayor, subcuentas);
    // The count comes from the ids found, not from the names asked for, so there are as many
    // placeholders as values bound below.
    const QString sql = consultaMovimientos(f, int(ids.size()), p.porPeriodo);
    // Set before the early return, so a caller sees the empty text too when nothing is run.
    if (consulta) *consulta = sql;
    if (sql.isEmpty()) return ms;
    db::Query q(conn, sql);
    for (int i = 0; i < ids.size(); ++i) q.bind(QStringLiteral("c%1").arg(i), ids[i]);
    if (p.porPeriodo) {
        // A month outside 1-12 selects nothing rather than wrapping.
        const bool valido = p.mesIni >= 1 && p.mesIni <= 12 && p.mesFin >= 1 && p.mesFin <= 12;
        // No date is both on or after 9999-01-01 and before 1900-01-01, so the pair of fallback
        // values selects no movement.
        q.bind(QStringLiteral("desde"), valido ? QDate(p.ejercicio, p.mesIni, 1) : QDate(9999, 1, 1));
        // The first day after the period, since the query compares with "<": with mesFin 12 of
        // 2024 it is 2025-01-01. The whole last day is included, whatever time its movements
        // carry.
        q.bind(QStringLiteral("hasta"), valido ? QDate(p.ejercicio, p.mesFin, 1).addMonths(1) : QDate(1900, 1, 1));
    } else {
        // One day past the cut-off, for the same "<": a cut-off of 31 March binds 1 April and
        // keeps every movement of the 31st. There is no lower bound here, so the balance covers
        // the account's full history.
        q.bind(QStringLiteral("hasta"), p.fechaCorte.addDays(1));
    }
    q.setFetchWhole(true);
    q.open();
    // The columns by position, named once, each read only when a cell asks
    // for it: the loop below runs once per movement of a statement that may
    // hold a hundred thousand.
    struct Columna {
        QString nombre;
        int indice;
        bool fecha;
    };
    // Filled completely before the reader is first used, because vistas keeps pointers to its
    // elements and a later push_back could move them.
    std::vector<Columna> columnas;
    for (const QString &col : q.fieldNames()) {
        // celdasDeLado asks for names in lower case, so the names are lowered to match whatever
        // case the driver reports; the index is looked up by the name as reported.
        const QString nombre = col.toLower();
        columnas.push_back({nombre, q.fieldIndex(col), esColumnaFecha(nombre)});
    }
    const auto indice = [&](const char *nombre) { return q.fieldIndex(QString::fromLatin1(nombre)); };
    // The positions are found once, outside the loop. idgrupo is selected only for sundry debtors
    // and supplier advances, so its position is tested before use.
    const int iCuenta = indice("idcuentacontable"), iNombre = indice("nomcuentacontable"), iFecha = indice("fecha"),
              iCargo = indice("cargo"), iAbono = indice("abono"), iDocumento = indice("documento"),
              iIdDocumento = indice("iddocumento"), iGrupo = indice("idgrupo");
    // The current movement's date as text, shared by the loop, which sets it, and the reader,
    // which returns it for the column fecha.
    QString fecha;
    // The cells ask for their columns by literal names: each name is looked
    // up once, then found again by its address.
    std::vector<std::pair<const char *, const Columna *>> vistas;
    // Hands a column's text for the current row to celdasDeLado. It captures q and fecha by
    // reference, so its answers change as the loop moves on and it cannot be used after this
    // function returns.
    const LectorColumna lector = [&](const char *nombre) {
        const Columna *col = nullptr;
        bool visto = false;
        // The comparison is by address. The same name at another address merely adds a second
        // entry, but a buffer reused for another name would return the wrong column, so callers
        // must pass literals.
        for (const auto &[n, c] : vistas)
            if (n == nombre) {
                col = c;
                visto = true;
                break;
            }
        // A name the query does not have is stored too, with a null column, so the search through
        // the columns is not repeated for every movement.
        if (!visto) {
            const QLatin1StringView buscado(nombre);
            for (const Columna &c : columnas)
                if (c.nombre == buscado) {
                    col = &c;
                    break;
                }
            vistas.emplace_back(nombre, col);
        }
        if (!col) return QString();
        // The loop has already written this date, so it is not converted a second time.
        if (col->indice == iFecha) return fecha;
        const QVariant valor = q.value(col->indice);
        // Date columns go through textoFecha, so they look the same as the movement's own date;
        // other values show as the driver's text.
        return col->fecha ? textoFecha(db::Field::toDate(valor)) : valor.toString();
    };
    for (; !q.eof(); q.next()) {
        Movimiento m;
        m.idCuenta = q.value(iCuenta).toInt();
        m.cuenta = q.value(iNombre).toString();
        m.fecha = db::Field::toDate(q.value(iFecha));
        // Amounts are read as 64-bit integers and become text only in arma, so adding them up
        // brings no rounding.
        m.cargo = q.value(iCargo).toLongLong();
        m.abono = q.value(iAbono).toLongLong();
        m.documento = q.value(iDocumento).toString();
        m.idDocumento = q.value(iIdDocumento).toInt();
        // Families without the column keep the default of Movimiento; their grouping does not look
        // at it.
        if (iGrupo >= 0) m.idGrupo = q.value(iGrupo).toInt();
        // Must come before celdasDeLado: the reader returns this variable, and otherwise the cells
        // would show the previous movement's date.
        fecha = textoFecha(m.fecha);
        // Only the texts of the movement's own side are built; arma works the side out again from
        // the same amounts and so reaches the same columns.
        m.celdas = celdasDeLado(f, lector, vaALaIzquierda(f, m.cargo, m.abono));
        ms.push_back(std::move(m));
    }
    return ms;
}

}  // namespace qv::soporte
