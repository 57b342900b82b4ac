/*
 * Keeps the prepared lookup statements of Tfunc and reads their results. A lookup gets its
 * statement from consulta, wraps it in a LecturaBusqueda, binds the values, runs it with abre or
 * abreFilas and only then reads columns, once that call has returned true. The statements hang on
 * the current login state, so without one the lookups throw instead of running.
 */
#include "data/TfuncBusquedas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"

const TdbmAdministrativo &sesionBusqueda() {
    if (!dbmAdministrativo) throw std::logic_error("El módulo de datos central no está creado.");
    return *dbmAdministrativo;
}

qv::db::Query &Tfunc::consulta(const char *sql) {
    if (!busquedas_) busquedas_ = std::make_shared<TfuncBusquedas>();
    return busquedas_->consulta(sql);
}

// The cache compares the address of the text, not its characters, so pass a literal or other text
// that lives as long as the program; a reused buffer could bring back another statement. Each text
// has one Query, and asking for it again closes a read still in progress.
qv::db::Query &TfuncBusquedas::consulta(const char *sql) {
    if (!dbmAdministrativo) throw std::logic_error("El módulo de datos central no está creado.");
    qv::db::Connection *conexion = &dbmAdministrativo->cnnAdministrativo;
    if (login_ != dbmAdministrativo || conexion_ != conexion) {
        // Destroys the old statements, so references handed out before the login state changed
        // must not be used again.
        consultas_.clear();
        login_ = dbmAdministrativo;
        conexion_ = conexion;
    }
    std::shared_ptr<qv::db::Query> &q = consultas_[sql];
    if (!q) q = std::make_shared<qv::db::Query>(*conexion, QString::fromUtf8(sql));
    q->close();
    return *q;
}

QString TfuncBusquedas::textoLiteralLike(const QString &texto) {
    QString out;
    out.reserve(texto.size() + 8);
    for (const QChar c : texto) {
        // The escape goes before the character: "50%_a" becomes "50\%\_a". Without it, % and _
        // would act as wildcards.
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out;
}

// An empty text gives "%%", which matches any value that is not NULL.
QString TfuncBusquedas::patronContiene(const QString &texto) {
    return u'%' + textoLiteralLike(texto) + u'%';
}

bool LecturaBusqueda::abre(const char *columnaClave) {
    q_.open();
    // The end-of-rows test must come first, as there is no row to read a field from otherwise. A
    // NULL key counts as not found, which covers an aggregate such as MAX that returns one NULL
    // row when nothing matches.
    return !q_.eof() && !q_.field(QString::fromUtf8(columnaClave)).isNull();
}

bool LecturaBusqueda::abreFilas() {
    q_.open();
    return !q_.eof();
}

int LecturaBusqueda::entero(const char *columna) const {
    return q_.field(QString::fromUtf8(columna)).asInteger();
}

int LecturaBusqueda::positivo(const char *columna) const {
    const int v = entero(columna);
    return v > 0 ? v : 0;
}

QString LecturaBusqueda::texto(const char *columna) const {
    return q_.field(QString::fromUtf8(columna)).asString();
}

qv::Currency LecturaBusqueda::importe(const char *columna) const {
    return q_.field(QString::fromUtf8(columna)).asCurrency();
}

qv::Rate LecturaBusqueda::tasa(const char *columna) const {
    return q_.field(QString::fromUtf8(columna)).asRate();
}

double LecturaBusqueda::real(const char *columna) const {
    return q_.field(QString::fromUtf8(columna)).asFloat();
}

QDate LecturaBusqueda::fecha(const char *columna) const {
    return q_.field(QString::fromUtf8(columna)).asDate();
}

bool LecturaBusqueda::nulo(const char *columna) const {
    return q_.field(QString::fromUtf8(columna)).isNull();
}
