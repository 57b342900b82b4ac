#include "import/ImportacionFletes.h"

#include "data/NumeroRegistro.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "freight/AltaChoferCuenta.h"
#include "platform/money/AmountText.h"

#include <QHash>

namespace qv::importacion {
namespace {

// The company and branch a new record of the carrier's catalogues is
// numbered within (a truck within its type as well).
qv::db::Numbering::Scope ambito(int idEmpresa, int idSucursal) {
    return {{QStringLiteral("idempresa"), idEmpresa}, {QStringLiteral("idsucursal"), idSucursal}};
}

// A cached lookup of the run: `busca` runs once per text.
int enCache(QHash<QString, int> &cache, const QString &llave, const std::function<int()> &busca) {
    const auto it = cache.constFind(llave);
    if (it != cache.constEnd()) return *it;
    const int id = std::max(0, busca());
    cache.insert(llave, id);
    return id;
}

}  // namespace

ImportacionFletes::ImportacionFletes(Importacion &corrida) : i_(corrida) {}

bool ImportacionFletes::TieneRutina(const QString &tipo) {
    return tipo == u"Permisionarios" || tipo == u"Choferes" || tipo == u"Camiones" || tipo == u"Informe de Carga" ||
           tipo == u"Informe de Carga Detalles";
}

FinImportacion ImportacionFletes::Ejecuta(const QString &tipo) {
    if (tipo == u"Permisionarios") return Permisionarios();
    if (tipo == u"Choferes") return Choferes();
    if (tipo == u"Camiones") return Camiones();
    if (tipo == u"Informe de Carga") return InformesCarga();
    if (tipo == u"Informe de Carga Detalles") return InformesCargaDetalles();
    return FinImportacion::SinRutina;
}

// Each row a new permit holder under the next number of the branch; a
// "Moral" RFC behind a blank, as the register keeps a legal person's.
FinImportacion ImportacionFletes::Permisionarios() {
    i_.preparaErrores({"CVE PERMISIONARIO", "NOM PERMISIONARIO", "ERROR"}, {90, 120, 120});
    const QDateTime hoy(i_.sesion_.hoy, QTime(0, 0));
    const auto escala = ambito(i_.sesion_.idEmpresa, i_.sesion_.idSucursal);
    return i_.corre(false, [&](int fila, QStringList &identidad, QString &mensaje) {
        const auto t = [&](int col) { return i_.texto(col, fila); };
        identidad = {t(1), t(2)};
        const qv::Currency comision = qv::importeDeTexto(t(3));
        const QString tipoPersona = t(4);
        const QString rfc = tipoPersona == u"Moral" ? QLatin1Char(' ') + t(5) : t(5);
        qint64 numero = 0;
        const int id = qv::data::guardaConNumero(
            QStringLiteral("permisionarios"), QStringLiteral("numpermisionario"), escala, numero, [&](qint64 n) {
                return i_.f_.AltaPermisionarios(int(n), t(1), tipoPersona, rfc, QString(), QString(), QString(), t(2),
                                                comision, hoy);
            });
        if (id > 0) return Paso::Registrada;
        mensaje = i_.f_.MensajeError;
        return Paso::Rechazada;
    });
}

// Each row a new driver under the number of its "CLAVE" (the branch's next
// one when blank); a number some driver of the branch holds is refused.  Each
// gets his subaccount under "DOCUMENTOS POR COBRAR" as the driver catalogue
// gives one (a firm without that major account registers the drivers alone).
FinImportacion ImportacionFletes::Choferes() {
    i_.preparaErrores({"CVE CHOFER", "NOM CHOFER", "ERROR"}, {90, 120, 120});
    const int idMayor = std::max(0, i_.f_.IDCuentaPorNomFijo(QStringLiteral("DOCUMENTOS POR COBRAR")));
    const QDateTime hoy(i_.sesion_.hoy, QTime(0, 0));
    const auto escala = ambito(i_.sesion_.idEmpresa, i_.sesion_.idSucursal);
    return i_.corre(false, [&](int fila, QStringList &identidad, QString &mensaje) {
        const auto t = [&](int col) { return i_.texto(col, fila); };
        Tfunc::Chofer c;
        c.paterno = t(5);
        c.materno = t(6);
        c.nombre = t(7);
        c.nomChofer = t(8).isEmpty() ? c.paterno + u' ' + c.materno + u' ' + c.nombre : t(8);
        identidad = {t(2), c.nomChofer};
        const int pedido = i_.entero(2, fila);
        c.tipoChofer = t(1);
        c.rfc = t(3);
        c.tipoPersona = t(4);
        c.domicilio = t(9);
        c.colonia = t(10);
        c.numExterior = t(11);
        c.numInterior = t(12);
        c.localidad = t(13);
        c.estado = t(14);
        c.codigoPostal = i_.entero(15, fila);
        c.telefono1 = t(16);
        c.pais = QStringLiteral("México");
        c.fechaRegistro = hoy;
        c.usuario = i_.sesion_.usuario;
        qint64 numero = pedido;
        const int id = qv::data::guardaConNumero(
            QStringLiteral("choferes"), QStringLiteral("numchofer"), escala, numero, [&](qint64 n) {
                if (pedido > 0 && n != pedido) {
                    i_.f_.MensajeError = QStringLiteral("Ya se encuentra un chofer con el número %1. ").arg(pedido);
                    return -1;
                }
                c.numChofer = int(n);
                int idCuenta = 0;
                return qv::freight::altaChoferConCuenta(i_.f_, i_.sesion_.idEmpresa, i_.sesion_.idSucursal, c, idMayor,
                                                        idCuenta);
            });
        if (id > 0) return Paso::Registrada;
        mensaje = i_.f_.MensajeError;
        return Paso::Rechazada;
    });
}

// Each row a truck of the company, registered under its number when it is
// new, and its driver (with the permit holder when the row names one)
// assigned to it from the row's date.  A permit holder or driver the row
// names and the company lacks refuses the row, as does a truck number that
// is no number above 0.
FinImportacion ImportacionFletes::Camiones() {
    i_.preparaErrores({"No. CAMION", "CHOFER", "ERROR"}, {90, 120, 120});
    Tfunc &f = i_.f_;
    const auto &s = i_.sesion_;
    auto escala = ambito(s.idEmpresa, s.idSucursal);
    escala.emplace_back(QStringLiteral("tipocamion"), QString());
    QHash<QString, int> permisionarios, choferes;
    QHash<int, int> camiones;
    return i_.corre(false, [&](int fila, QStringList &identidad, QString &mensaje) {
        const auto t = [&](int col) { return i_.texto(col, fila); };
        identidad = {t(3), t(4) + QStringLiteral("  ") + t(5)};
        const auto rehusa = [&](const QString &texto) {
            mensaje = texto;
            return Paso::Rechazada;
        };
        const int numCamion = i_.entero(3, fila), numChofer = i_.entero(4, fila);
        const QDateTime fecha = i_.fechaOHoy(11, fila);
        // Permit holder by key, else by name; driver by number, else by name.
        int permisionario = 0, chofer = 0;
        if (!t(1).isEmpty())
            permisionario = enCache(permisionarios, u'K' + t(1), [&] { return f.IDPermisionarioPorClave(t(1)); });
        if (permisionario <= 0 && !t(2).isEmpty())
            permisionario = enCache(permisionarios, u'N' + t(2), [&] { return f.IDPermisionarioPorNombre(t(2)); });
        if (permisionario <= 0 && (!t(1).isEmpty() || !t(2).isEmpty()))
            return rehusa(QStringLiteral("No se encontró el permisionario '%1' de la empresa. ")
                              .arg(t(1).isEmpty() ? t(2) : t(1)));
        if (numChofer > 0)
            chofer = enCache(choferes, u'K' + QString::number(numChofer), [&] { return f.IDChoferPorNum(numChofer); });
        if (chofer <= 0 && !t(5).isEmpty())
            chofer = enCache(choferes, u'N' + t(5), [&] { return f.IDChoferPorNombre(t(5)); });
        if (chofer <= 0 && (numChofer > 0 || !t(5).isEmpty()))
            return rehusa(QStringLiteral("No se encontró el chofer '%1' de la empresa. ")
                              .arg(numChofer > 0 ? QString::number(numChofer) : t(5)));
        if (numCamion <= 0) return rehusa(QStringLiteral("Capture el número del camión (un número mayor a 0). "));
        int camion = camiones.value(numCamion);
        if (camion <= 0) camion = f.IDCamionPorNum(numCamion);
        if (camion <= 0) {
            qint64 numero = numCamion;
            camion = qv::data::guardaConNumero(
                QStringLiteral("camiones"), QStringLiteral("numcamion"), escala, numero, [&](qint64 n) {
                    if (n != numCamion) {
                        f.MensajeError = QStringLiteral("Ya se encuentra un camión con ese número. ");
                        return -1;
                    }
                    return f.AltaCamiones(s.idEmpresa, s.idSucursal, QString(), numCamion, QString::number(numCamion),
                                          QString(), t(8), t(10), t(7), t(9), t(6), qv::Currency(), qv::Currency(),
                                          fecha);
                });
            if (camion <= 0) return rehusa(f.MensajeError);
        }
        if (chofer > 0) {
            if (f.AltaCamionChofer(camion, chofer, fecha) <= 0) return rehusa(f.MensajeError);
            if (permisionario > 0 &&
                f.AltaCamionPermisionarioChofer(camion, permisionario, chofer, fecha, s.usuario) <= 0)
                return rehusa(f.MensajeError);
        }
        camiones.insert(numCamion, camion);
        return Paso::Registrada;
    });
}

// Each row a load report (a report number already held by the branch is
// rewritten by the procedure): its cities, permit holder and driver by key
// and number, 0 when not found; a truck number the company lacks refuses the
// row, as a report without its truck would be.  Every report of one run
// carries the same date and time.
FinImportacion ImportacionFletes::InformesCarga() {
    i_.preparaErrores({"No. INFORME", "PERMISIONARIO", "CAMION", "DESTINO", "ERROR"}, {90, 120, 70, 100, 120});
    Tfunc &f = i_.f_;
    const QDateTime ahora(i_.sesion_.hoy, QTime::currentTime());
    QHash<QString, int> ciudades, permisionarios, camiones, choferes;
    return i_.corre(false, [&](int fila, QStringList &identidad, QString &mensaje) {
        const auto t = [&](int col) { return i_.texto(col, fila); };
        identidad = {t(1), t(4), t(5), t(2)};
        const int numero = i_.entero(1, fila), numCamion = i_.entero(5, fila), numChofer = i_.entero(6, fila);
        const int destino = enCache(ciudades, t(2), [&] { return f.IDCiudadPorClave(t(2)); });
        const int origen = enCache(ciudades, t(3), [&] { return f.IDCiudadPorClave(t(3)); });
        const int permisionario = enCache(permisionarios, t(4), [&] { return f.IDPermisionarioPorClave(t(4)); });
        const int camion = enCache(camiones, QString::number(numCamion), [&] { return f.IDCamionPorNum(numCamion); });
        const int chofer = enCache(choferes, QString::number(numChofer), [&] { return f.IDChoferPorNum(numChofer); });
        if (camion <= 0) {
            mensaje = QStringLiteral("No se encontró el camión %1 de la empresa. ").arg(numCamion);
            return Paso::Rechazada;
        }
        if (f.AltaInformeCarga(permisionario, camion, chofer, numero, origen, destino, ahora) > 0)
            return Paso::Registrada;
        mensaje = f.MensajeError;
        return Paso::Rechazada;
    });
}

// Each row a waybill invoice (no series, not electronic) on a load report;
// a row whose report or invoice is not found is passed over.
FinImportacion ImportacionFletes::InformesCargaDetalles() {
    i_.preparaErrores({"No. INFORME", "No. GUIA", "ERROR"}, {90, 90, 120});
    Tfunc &f = i_.f_;
    QHash<QString, int> informes;
    return i_.corre(false, [&](int fila, QStringList &identidad, QString &mensaje) {
        const int numero = i_.entero(1, fila), guia = i_.entero(2, fila);
        identidad = {i_.texto(1, fila), i_.texto(2, fila)};
        const int informe = enCache(informes, QString::number(numero), [&] { return f.IDInformeCargaPorNum(numero); });
        QString aviso;
        const int factura = informe > 0 ? f.IDFacturaClientePorNum(guia, QString(), false, aviso) : 0;
        if (informe <= 0 || factura <= 0) return Paso::Omitida;
        if (f.AltaInformeCargaDetalle(informe, factura) > 0) return Paso::Registrada;
        mensaje = f.MensajeError;
        return Paso::Rechazada;
    });
}

}  // namespace qv::importacion
