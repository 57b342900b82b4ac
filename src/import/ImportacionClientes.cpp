// "Clientes", general layout: each row a customer through the customer
// master's checks and save.  The checks of the master that only read are
// made over the run (the same-RFC check against the company's customers read
// once); the sales customers that clear them go in blocks through the
// master's block save, which makes the procedure's own checks for the whole
// block; a block it refuses is taken back and its rows go one by one through
// the master's single save, so what lands and what is listed is as record by
// record.
#include "data/Tfunc.h"
#include "import/ImportacionArchivos.h"
#include "parties/GuardadoCliente.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace qv::importacion {

FinImportacion Importacion::Clientes() {
    preparaErrores({"TIPO CLIENTE", "No. CLIENTE", "NOMBRE DEL CLIENTE", "ERROR"}, {90, 90, 120, 120});
    GuardadoCliente guardado(f_, c_);
    // The same-RFC check answers from the company's customers read once.
    guardado.RFCsDeUnaVez(sesion_.idEmpresa, estado_.IDMoneda);
    // The catalogue keys of the run, each looked up once.
    QHash<QString, int> estados, paises, colonias, localidades, regimenes, municipios;
    const auto busca = [](QHash<QString, int> &cache, const QString &clave, auto &&consulta) {
        if (clave.isEmpty()) return 0;
        const auto it = cache.constFind(clave);
        if (it != cache.constEnd()) return *it;
        QString descripcion;
        const int id = std::max(0, consulta(clave, descripcion));
        cache.insert(clave, id);
        return id;
    };
    qv::db::Query municipio(c_, QStringLiteral("SELECT MIN(idcatcpmunicipio) AS id FROM "
                                               "conta_general.vista_catcp_municipio "
                                               "WHERE cvemunicipio = :m AND cveestado = :e"));
    // A row's customer; false for a row passed over (no number above 0).
    const auto lee = [&](int fila, QStringList &identidad, Tfunc::Cliente &c) {
        const auto t = [&](int col) { return texto(col, fila); };
        c.tipoCliente = t(1);
        c.paterno = t(5);
        c.materno = t(6);
        c.nombre = t(7);
        c.nomCliente = t(8);
        if (c.nomCliente.isEmpty())
            c.nomCliente = GuardadoCliente::NombreCompleto(QStringLiteral("NPM"), true, c.nombre, c.paterno, c.materno)
                               .simplified();
        identidad = {c.tipoCliente, t(2), c.nomCliente};
        c.numCliente = entero(2, fila);
        if (c.numCliente <= 0) return false;
        c.tipoPersona = t(4);
        c.rfc = c.tipoPersona == u"Moral" ? QLatin1Char(' ') + t(3) : t(3);
        c.idMoneda = estado_.IDMoneda;
        c.domicilio = t(9);
        c.colonia = t(10);
        c.numExterior = t(11);
        c.numInterior = t(12);
        c.localidad = t(13);
        c.delegacion = t(14);
        c.estado = t(15);
        c.codigoPostal = entero(16, fila);
        c.telefono1 = t(17);
        c.email = t(18);
        c.pais = QStringLiteral("México");
        c.idCatEstado = busca(estados, t(19), [&](const QString &k, QString &d) { return f_.IDCatEstado(k, d); });
        c.idCatPais = busca(paises, t(20), [&](const QString &k, QString &d) { return f_.IDCatPais(k, d); });
        // The colonia by its key within the row's postal code: one key names a
        // colonia in many postal codes.  A sheet typed as figures drops the
        // code's leading zero (06600 read as 6600), so it is written back to
        // its five digits.
        const QString cp = c.codigoPostal > 0 ? QString::number(c.codigoPostal).rightJustified(5, u'0') : QString();
        c.idCatCPColonia = t(21).isEmpty() || cp.isEmpty()
                               ? 0
                               : busca(colonias, cp + u'|' + t(21), [&](const QString &, QString &) {
                                     return f_.IDCatColoniaDeCP(t(21), cp);
                                 });
        c.idCatCPLocalidad =
            busca(localidades, t(22), [&](const QString &k, QString &d) { return f_.IDCatLocalidad(k, d); });
        // The municipality by its key within the state's.
        c.idCatCPMunicipio =
            t(23).isEmpty() ? 0 : busca(municipios, t(19) + u'|' + t(23), [&](const QString &, QString &) {
                municipio.bind(QStringLiteral("m"), t(23)).bind(QStringLiteral("e"), t(19));
                municipio.open();
                const int id = municipio.eof() ? 0 : municipio.field(QStringLiteral("id")).asInteger();
                municipio.close();
                return id;
            });
        c.idCatRegimen =
            busca(regimenes, t(24), [&](const QString &k, QString &d) { return f_.IDCatRegimenFiscal(k, d); });
        c.tieneSucursales = !t(25).isEmpty();
        c.esMatriz = false;
        c.fechaRegistro = QDateTime(sesion_.hoy, QTime::currentTime());
        c.idEmpresa = sesion_.idEmpresa;
        c.idSucursal = sesion_.idSucursal;
        return true;
    };
    // The master's checks: the RFC's shape, and no second customer without
    // branches under one RFC.
    const auto revisaRFC = [&](const Tfunc::Cliente &c, QString &mensaje) {
        if (!guardado.RevisaRFC(c.tipoPersona, c.rfc) ||
            (!c.tieneSucursales && guardado.RFCRepetido(c.rfc, sesion_.idEmpresa, c.idMoneda, c.tipoCliente))) {
            mensaje = guardado.Mensaje;
            return false;
        }
        return true;
    };
    // The customers checked and waiting for their block, by file row.
    QHash<int, Tfunc::Cliente> enEspera;
    return correPorBloques(
        false,
        [&](int fila, QStringList &identidad, QString &mensaje, QVariantList &valores) {
            Tfunc::Cliente c;
            if (!lee(fila, identidad, c)) return Paso::Omitida;
            if (!revisaRFC(c, mensaje)) return Paso::Rechazada;
            if (!GuardadoCliente::CabeEnBloque(c)) return Paso::Sola;
            guardado.Anota(c);
            enEspera.insert(fila, std::move(c));
            valores = {fila};
            return Paso::Registrada;
        },
        [&](int fila, QStringList &identidad, QString &mensaje) {
            Tfunc::Cliente c;
            if (!lee(fila, identidad, c)) return Paso::Omitida;
            if (!revisaRFC(c, mensaje)) return Paso::Rechazada;
            if (guardado.Alta(c) > 0) return Paso::Registrada;
            mensaje = guardado.Mensaje;
            return Paso::Rechazada;
        },
        [&](const std::vector<QVariantList> &filas) {
            std::vector<Tfunc::Cliente> bloque;
            bloque.reserve(filas.size());
            for (const QVariantList &v : filas) bloque.push_back(enEspera.take(v.front().toInt()));
            if (guardado.AltaBloque(bloque) > 0) return;
            // Sent one by one, each judged by the master's own save.
            guardado.Olvida(bloque);
            throw qv::db::DbError(guardado.Mensaje);
        },
        true);
}

}  // namespace qv::importacion
