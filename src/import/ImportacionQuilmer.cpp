// The customers and suppliers of a QUILMER company: counter-sale rows
// ("MOSTR") and rows without a number are passed over; a number already
// registered is listed and the run goes on; a party of the same name makes
// the new one a branch.  A refused write ends the run.  The customers go in
// blocks through the customer master's block save, as the general layout's
// do, a block it refuses taken back and its customers sent one by one
// through the single save; the suppliers one by one.
#include "data/Tfunc.h"
#include "import/ImportacionArchivos.h"
#include "parties/GuardadoCliente.h"
#include "parties/GuardadoProveedor.h"
#include "platform/db/DbError.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace qv::importacion {
namespace {

// The person type from the RFC's length (13 "Física", 12 "Moral", stored
// behind a blank), any other length the generic RFC of an individual.
QString rfcQuilmer(const QString &rfc, QString &tipoPersona) {
    if (rfc.size() == 13) {
        tipoPersona = QStringLiteral("Física");
        return rfc;
    }
    if (rfc.size() == 12) {
        tipoPersona = QStringLiteral("Moral");
        return QLatin1Char(' ') + rfc;
    }
    tipoPersona = QStringLiteral("Física");
    return QStringLiteral("XAXX010101000");
}

// The two layouts: a party's type, its number and name columns, where each
// layout keeps the address (0: not in it), and the party's own look-ups.
template <class Parte>
struct Quilmer;

template <>
struct Quilmer<Tfunc::Cliente> {
    static constexpr const char *tipo = "Cliente", *titulo = "TIPO CLIENTE", *numero = "No. CLIENTE",
                                *nombre = "NOMBRE DEL CLIENTE";
    static constexpr const char *registrado = "Ya se encuentra registrado el cliente número %1, no se registró.";
    static constexpr int rfc = 4, domicilio = 5, numInterior = 6, numExterior = 7, colonia = 8, codigoPostal = 9,
                         delegacion = 10, localidad = 11, estado = 12;
    static QString &tipoDe(Tfunc::Cliente &c) { return c.tipoCliente; }
    static QString &nombreDe(Tfunc::Cliente &c) { return c.nomCliente; }
    static int &numeroDe(Tfunc::Cliente &c) { return c.numCliente; }
    static bool registradoYa(Tfunc &f, const Tfunc::Cliente &c, int &cuenta) {
        return f.IDClientePorNum(c.numCliente, c.tipoCliente, c.idMoneda, cuenta) > 0;
    }
    static bool mismoNombre(Tfunc &f, const Tfunc::Cliente &c, int &cuenta) {
        return f.IDClientePorNombre(c.nomCliente, cuenta) > 0;
    }
    // The name as the look-up compares it.
    static QString claveNombre(const Tfunc::Cliente &c) { return c.nomCliente.trimmed().toUpper(); }
    static void completa(Tfunc::Cliente &c, const QString &delegacion, const QString &) { c.delegacion = delegacion; }
};

// The suppliers on the customers' rules: type "Bienes", no IVA rate.
template <>
struct Quilmer<Tfunc::Proveedor> {
    static constexpr const char *tipo = "Bienes", *titulo = "TIPO PROVEEDOR", *numero = "No. PROVEEDOR",
                                *nombre = "NOMBRE DEL PROVEEDOR";
    static constexpr const char *registrado = "Ya se encuentra registrado el proveedor número %1, no se registró.";
    static constexpr int rfc = 6, domicilio = 4, numInterior = 5, numExterior = 7, colonia = 10, codigoPostal = 11,
                         delegacion = 0, localidad = 13, estado = 14;
    static QString &tipoDe(Tfunc::Proveedor &p) { return p.tipoProveedor; }
    static QString &nombreDe(Tfunc::Proveedor &p) { return p.nomProveedor; }
    static int &numeroDe(Tfunc::Proveedor &p) { return p.numProveedor; }
    static bool registradoYa(Tfunc &f, const Tfunc::Proveedor &p, int &cuenta) {
        return f.IDProveedorPorNum(p.numProveedor, p.idMoneda, p.tipoProveedor, cuenta) > 0;
    }
    static bool mismoNombre(Tfunc &f, const Tfunc::Proveedor &p, int &cuenta) {
        return f.IDProveedorPorNombre(p.nomProveedor, p.idMoneda, p.tipoProveedor, cuenta) > 0;
    }
    static void completa(Tfunc::Proveedor &p, const QString &, const QString &usuario) { p.usuario = usuario; }
};

}  // namespace

template <class Parte, class Guardado>
Importacion::Paso Importacion::LeeQuilmer(int fila, QStringList &identidad, QString &mensaje, Parte &p,
                                          Guardado &guardado,
                                          const std::function<bool(const Parte &p, bool numero)> &enEspera) {
    using Q = Quilmer<Parte>;
    const auto t = [&](int col) { return col ? texto(col, fila) : QString(); };
    Q::tipoDe(p) = QString::fromUtf8(Q::tipo);
    Q::nombreDe(p) = t(3);
    identidad = {Q::tipoDe(p), t(1), Q::nombreDe(p)};
    if (t(1).toUpper() == u"MOSTR") return Paso::Omitida;
    Q::numeroDe(p) = entero(1, fila);
    if (Q::numeroDe(p) <= 0) return Paso::Omitida;
    p.idMoneda = estado_.IDMoneda;
    int cuenta = 0;
    if (Q::registradoYa(f_, p, cuenta) || (enEspera && enEspera(p, true))) {
        mensaje = QString::fromUtf8(Q::registrado).arg(Q::numeroDe(p));
        return Paso::Rechazada;
    }
    const bool sucursal = Q::mismoNombre(f_, p, cuenta) || (enEspera && enEspera(p, false));
    p.tieneSucursales = sucursal;
    p.esMatriz = !sucursal;
    p.rfc = rfcQuilmer(t(Q::rfc), p.tipoPersona);
    GuardadoCliente::DivideNombre(Q::nombreDe(p), p.paterno, p.materno, p.nombre);
    p.domicilio = t(Q::domicilio);
    p.numInterior = t(Q::numInterior);
    p.numExterior = t(Q::numExterior);
    p.colonia = t(Q::colonia);
    p.codigoPostal = entero(Q::codigoPostal, fila);
    p.localidad = t(Q::localidad);
    p.estado = t(Q::estado);
    p.pais = QStringLiteral("México");
    p.fechaRegistro = QDateTime(sesion_.hoy, QTime::currentTime());
    p.idEmpresa = sesion_.idEmpresa;
    p.idSucursal = sesion_.idSucursal;
    Q::completa(p, t(Q::delegacion), sesion_.usuario);
    if (!guardado.RevisaRFC(p.tipoPersona, p.rfc)) {
        mensaje = guardado.Mensaje;
        return Paso::Rechazada;
    }
    return Paso::Registrada;
}

FinImportacion Importacion::ClientesQuilmer() {
    using Q = Quilmer<Tfunc::Cliente>;
    preparaErrores({Q::titulo, Q::numero, Q::nombre, "ERROR"}, {90, 90, 120, 120});
    GuardadoCliente guardado(f_, c_);
    // The customers checked and waiting for their block, by file row, with
    // their numbers and names: a later row sees them as registered, as it
    // would record by record.
    QHash<int, Tfunc::Cliente> enEspera;
    QSet<int> numeros;
    QSet<QString> nombres;
    const std::function<bool(const Tfunc::Cliente &, bool)> esperando = [&](const Tfunc::Cliente &c, bool numero) {
        return numero ? numeros.contains(c.numCliente) : nombres.contains(Q::claveNombre(c));
    };
    return correPorBloques(
        true,
        [&](int fila, QStringList &identidad, QString &mensaje, QVariantList &valores) {
            Tfunc::Cliente c;
            const Paso paso = LeeQuilmer(fila, identidad, mensaje, c, guardado, esperando);
            if (paso != Paso::Registrada) return paso;
            // A branch (its name already a customer's) goes alone, after the
            // rows before it: the single save judges it.
            if (c.tieneSucursales || !GuardadoCliente::CabeEnBloque(c)) return Paso::Sola;
            numeros.insert(c.numCliente);
            nombres.insert(Q::claveNombre(c));
            enEspera.insert(fila, std::move(c));
            valores = {fila};
            return Paso::Registrada;
        },
        [&](int fila, QStringList &identidad, QString &mensaje) {
            Tfunc::Cliente c;
            const Paso paso = LeeQuilmer(fila, identidad, mensaje, c, guardado, {});
            if (paso != Paso::Registrada) return paso;
            if (guardado.Alta(c) > 0) return Paso::Registrada;
            mensaje = guardado.Mensaje;
            return Paso::Detiene;
        },
        [&](const std::vector<QVariantList> &filas) {
            std::vector<Tfunc::Cliente> bloque;
            bloque.reserve(filas.size());
            for (const QVariantList &v : filas) bloque.push_back(enEspera.take(v.front().toInt()));
            // Written now or sent one by one: either way in the tables
            // before the next row is checked.
            numeros.clear();
            nombres.clear();
            if (guardado.AltaBloque(bloque) > 0) return;
            throw qv::db::DbError(guardado.Mensaje);
        },
        true);
}

FinImportacion Importacion::ProveedoresQuilmer() {
    using Q = Quilmer<Tfunc::Proveedor>;
    preparaErrores({Q::titulo, Q::numero, Q::nombre, "ERROR"}, {90, 90, 120, 120});
    GuardadoProveedor guardado(f_, c_);
    return corre(true, [&](int fila, QStringList &identidad, QString &mensaje) {
        Tfunc::Proveedor p;
        const Paso paso = LeeQuilmer(fila, identidad, mensaje, p, guardado, {});
        if (paso != Paso::Registrada) return paso;
        if (guardado.Alta(p) > 0) return Paso::Registrada;
        mensaje = guardado.Mensaje;
        return Paso::Detiene;
    });
}

}  // namespace qv::importacion
