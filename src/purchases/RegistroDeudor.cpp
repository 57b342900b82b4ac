#include "purchases/RegistroDeudor.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tqry.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

QString RegistroDeudor::RFCGuardado(const QString &tecleado, const QString &tipoPersona) {
    const QString rfc = QString(tecleado).remove(QLatin1Char('-')).trimmed().toUpper();
    if (rfc.isEmpty()) return rfc;
    return tipoPersona == QLatin1String("Moral") ? QLatin1Char(' ') + rfc : rfc;
}

QString RegistroDeudor::NombreCompleto(const DatosDeudor &d) {
    if (d.tipoPersona == QLatin1String("Moral")) return d.razonSocial.trimmed();
    return d.paterno.trimmed() + QLatin1Char(' ') + d.materno.trimmed() + QLatin1Char(' ') + d.nombres.trimmed();
}

void RegistroDeudor::PartesRazonSocial(const QString &razon, QString &paterno, QString &materno) {
    const QString r = razon.trimmed();
    paterno.clear();
    materno.clear();
    if (r.size() < 50) {
        paterno = r;
        return;
    }
    const int corte = r.left(50).lastIndexOf(QLatin1Char(' '));
    paterno = corte < 0 ? QString() : r.left(corte);
    materno = r.mid(corte + 1);
}

QString RegistroDeudor::Revisa(const DatosDeudor &d) {
    if (d.numero <= 0) return QStringLiteral("Debe capturar el número del deudor");
    if (d.tipoPersona != QLatin1String("Física") && d.tipoPersona != QLatin1String("Moral"))
        return QStringLiteral("Debe seleccionar un tipo de contribuyente para el proveedor");
    if (NombreCompleto(d).trimmed().isEmpty()) return QStringLiteral("Registre el nombre del proveedor");
    return {};
}

int RegistroDeudor::Guarda(int idCtaMayor, int idMoneda, const DatosDeudor &d) {
    Mensaje.clear();
    const QString nombre = NombreCompleto(d);
    const QString rfc = RFCGuardado(d.rfc, d.tipoPersona);
    const QString estado = d.estado.isEmpty() ? QStringLiteral("Mexico") : d.estado;
    const QString pais = d.pais.isEmpty() ? QStringLiteral("Mexico") : d.pais;
    // The RFC record, the subaccount and its details stand or fall together:
    // a refused step must not leave an account without details.
    qv::db::Transaction unidad(func->Conexion());
    try {
        int idRFC = 0;
        if (!rfc.trimmed().isEmpty()) {
            qv::db::Query &q = qry->RFC;
            q.close();
            q.bind(QStringLiteral("pRFC"), rfc);
            q.open();
            idRFC = q.eof() ? 0 : q.field(QStringLiteral("idrfc")).asInteger();
            q.close();
            if (idRFC <= 0) {
                idRFC = func->AltaRFC(rfc, nombre, d.tipoPersona, d.domicilio, d.numExterior, d.numInterior, d.colonia,
                                      d.codigoPostal, d.localidad, estado, pais, false, false);
                if (idRFC < 1) {
                    Mensaje = func->MensajeError;
                    return 0;
                }
            }
        }
        const int idCuenta = func->AltaSubCtas(idCtaMayor, d.numero, nombre, false, false, false, false);
        if (idCuenta <= 0) {
            Mensaje = func->MensajeError;
            return 0;
        }
        Tfunc::CuentaDetalle c;
        c.idCuentaContable = idCuenta;
        c.idMoneda = idMoneda;
        if (d.tipoPersona == QLatin1String("Moral")) {
            PartesRazonSocial(d.razonSocial, c.paterno, c.materno);
        } else {
            c.paterno = d.paterno.trimmed();
            c.materno = d.materno.trimmed();
            c.nombre = d.nombres.trimmed();
        }
        c.nomCompleto = nombre;
        c.numero = d.numero;
        c.tipoPersona = d.tipoPersona;
        c.idRFC = idRFC;
        c.tieneSucursales = d.tieneSucursales;
        c.esMatriz = true;  // a new subaccount is its own head office
        c.domicilio = d.domicilio;
        c.numExterior = d.numExterior;
        c.numInterior = d.numInterior;
        c.colonia = d.colonia;
        c.codigoPostal = d.codigoPostal;
        c.localidad = d.localidad;
        c.estado = estado;
        c.pais = pais;
        c.telefono1 = d.telefono1;
        c.telefono2 = d.telefono2;
        c.telefono3 = d.telefono3;
        c.email = d.email;
        c.usuario = dbmAdministrativo->NomUsuario;
        if (func->AltaCuentasDetalles(c) <= 0) {
            Mensaje = func->MensajeError;
            return 0;
        }
        unidad.commit();
        return idCuenta;
    } catch (const qv::db::DbError &e) {
        Mensaje = e.text();
        return 0;
    }
}
