#pragma once

#include "platform/ui/Lista.h"

#include <QString>

// What the carta porte tabs of the invoice and the waybill keep in the
// company's carta porte catalogues from one document to the next, without
// widgets: the insurers by type, the SCT permit number of a permit type, the
// plate and model year of a vehicle configuration, the plate of a trailer
// subtype.
namespace qv::documents {

// The three insurance pairs of the carta porte, as the company keeps them.
struct AseguradorasCP {
    QString nomRespCiv, polRespCiv, nomMedAmbiente, polMedAmbiente, nomCarga, polCarga;
};
// The current company's insurers ("RESPONSABILIDAD CIVIL", "MEDIO AMBIENTE",
// "CARGA"; a later row of a type wins).
AseguradorasCP leeAseguradoras();
// Stores each pair whose name or policy is not blank, all in one unit of
// work with premium 0; empty on success, else the procedure's message (and
// nothing stored).
QString registraAseguradoras(const AseguradorasCP &a);

// Each stores a value of one entry of a company catalogue when the entry and
// the value are given (false, and nothing written, otherwise) and keeps it
// in the caller's hidden list at the entry's index.
bool registraNumPermiso(int idTipoPermiso, const QString &numero, qv::ui::Lista &numeros, int indice);
bool registraPlacaVM(int idConfigAuto, const QString &placa, int anio, qv::ui::Lista &placas, qv::ui::Lista &anios,
                     int indice);
bool registraPlacaRemolque(int idSubtipoRem, const QString &placa, qv::ui::Lista &placas, int indice);

}  // namespace qv::documents
