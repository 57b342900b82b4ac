#pragma once

#include "cfdi/impresion/TPDFEngineDatos.h"

namespace qv::db {
class Connection;
class Query;
}  // namespace qv::db

// The stored records of the printed documents, read from the company
// database through the shared named queries (Tqry) and a few queries of its
// own, always with bound parameters.  Money columns (BIGINT ten-thousandths)
// are handed to the engine as plain numbers (pesos, 16 for 16 %), exchange
// rates from their ten-decimal fixed point.  Without a database (no
// dbmAdministrativo) every read answers nothing.
class TPDFEngineDatosBD : public TPDFEngineDatos {
public:
    QVariantMap FacturasCompl(int idFactura) override;
    QVariantMap FacturasTrans(int idFactura) override;
    QVariantMap NotaCompl(int idNota) override;
    QVariantMap EmpresasporID(int idEmpresa) override;
    QList<QPair<qv::Currency, qv::Currency>> SubtotalesPorTasa(int idFactura, int idNota) override;
    QVariantMap FacDetalle(int idFacturaDet) override;
    QList<QVariantMap> FacturasDet() override;
    QList<QVariantMap> FacDetTrans() override;
    int FacNotariosInm() override;
    int FacNotariosEnaj() override;
    int FacNotariosAdq() override;
    void ClavesSATPrimerDetalle(int idFactura, QString &claveProdServ, QString &claveUnidad,
                                QString &nomUnidad) override;
    QString FolioFacturaRelacionada(int idFactura, int idNota, const QString &tipoRelacion) override;
    QString DescFormaPagoPorClave(const QString &clave) override;

    // The current row of an open query as the engine reads it.
    static QVariantMap Fila(const qv::db::Query &q);

private:
    static bool hayBase();
};
