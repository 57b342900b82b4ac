/*
 * Loads the current company's insurers with a direct query and writes values back through the
 * shared func module, whose procedures answer a positive number when they succeed. The writers of
 * a single entry follow one order: turn away a missing id or value, update the database, and only
 * then change the caller's in-memory lists, so a list does not show a value the database refused.
 * The insurers go through one transaction instead, and a failure there comes back as text.
 */
#include "documents/CartaPorteRegistros.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace qv::documents {

namespace {
// Writes a hidden list's entry at an index (the lists hold their items by
// value: the whole list is put back).
void ponEnListaCP(qv::ui::Lista &lista, int indice, const QString &texto) {
    // An index outside the list, such as -1, is ignored: the database already holds the value by
    // then and only the in-memory copy is skipped.
    if (indice < 0 || indice >= lista.count()) return;
    QStringList items = lista.items();
    items[indice] = texto;
    lista.assign(items);
}
}  // namespace

AseguradorasCP leeAseguradoras() {
    AseguradorasCP a;
    // The insurers are the current company's: the table keeps those of every
    // company of the firm.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT tiposeguro, nomseguro, numpoliza FROM \"catcp aseguradoras\" "
                                   "WHERE idempresa = :e ORDER BY tiposeguro, idcatcpaseguradora"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    for (q.open(); !q.eof(); q.next()) {
        const QString tipo = q.field(QStringLiteral("tiposeguro")).asString().trimmed().toUpper();
        const QString nombre = q.field(QStringLiteral("nomseguro")).asString().trimmed(),
                      poliza = q.field(QStringLiteral("numpoliza")).asString().trimmed();
        // The type was put in capitals above, so a row stored as "Medio ambiente" matches here; a
        // row of some other type is passed over.
        if (tipo == QLatin1String("RESPONSABILIDAD CIVIL"))
            a.nomRespCiv = nombre, a.polRespCiv = poliza;
        else if (tipo == QLatin1String("MEDIO AMBIENTE"))
            a.nomMedAmbiente = nombre, a.polMedAmbiente = poliza;
        else if (tipo == QLatin1String("CARGA"))
            a.nomCarga = nombre, a.polCarga = poliza;
    }
    return a;
}

QString registraAseguradoras(const AseguradorasCP &a) {
    const struct {
        const char *tipo;
        // References into the caller's struct, not copies, so this table must not outlive the
        // call.
        const QString &nombre, &poliza;
    } pares[] = {{"Responsabilidad Civil", a.nomRespCiv, a.polRespCiv},
                 {"Medio ambiente", a.nomMedAmbiente, a.polMedAmbiente},
                 {"Carga", a.nomCarga, a.polCarga}};
    QString error;
    try {
        qv::db::Transaction operacion(func->Conexion());
        for (const auto &p : pares)
            if ((!p.nombre.trimmed().isEmpty() || !p.poliza.trimmed().isEmpty()) &&
                func->AltaCatCPAseguradoras(QString::fromLatin1(p.tipo), p.nombre.trimmed(), p.poliza.trimmed(),
                                            qv::Rate()) <= 0) {
                error = func->MensajeError;
                break;
            }
        // Reached with an empty error only when no pair was refused. Leaving the block without the
        // commit, by the break or by an exception, leaves nothing stored.
        if (error.isEmpty()) operacion.commit();
    } catch (const qv::db::DbError &e) {
        error = e.text();
    }
    return error;
}

bool registraNumPermiso(int idTipoPermiso, const QString &numero, qv::ui::Lista &numeros, int indice) {
    if (idTipoPermiso <= 0 || numero.trimmed().isEmpty()) return false;
    if (func->ActualizaNumPermisoCatCP(idTipoPermiso, numero.trimmed()) <= 0) return false;
    ponEnListaCP(numeros, indice, numero.trimmed());
    return true;
}

bool registraPlacaVM(int idConfigAuto, const QString &placa, int anio, qv::ui::Lista &placas, qv::ui::Lista &anios,
                     int indice) {
    // Either the plate or the year is enough, but both are handed on together: a call with only a
    // plate also passes its year as given, such as 0, to the procedure and to the list.
    if (idConfigAuto <= 0 || (placa.trimmed().isEmpty() && anio <= 0)) return false;
    if (func->ActualizaPlacaVMCatCP(idConfigAuto, placa.trimmed(), anio) <= 0) return false;
    ponEnListaCP(placas, indice, placa.trimmed());
    ponEnListaCP(anios, indice, QString::number(anio));
    return true;
}

bool registraPlacaRemolque(int idSubtipoRem, const QString &placa, qv::ui::Lista &placas, int indice) {
    if (idSubtipoRem <= 0 || placa.trimmed().isEmpty()) return false;
    if (func->ActualizaPlacaRemCatCP(idSubtipoRem, placa.trimmed()) <= 0) return false;
    ponEnListaCP(placas, indice, placa.trimmed());
    return true;
}

}  // namespace qv::documents
