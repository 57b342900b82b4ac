#include "freight/TfrmBusquedaClaveProdServCP.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "sales/selectores/ReceptorCartaPorte.h"
#include "shell/VentanasRegistro.h"

TfrmBusquedaClaveProdServCP *frmBusquedaClaveProdServCP = nullptr;

QV_REGISTRA_VENTANA(TfrmBusquedaClaveProdServCP, frmBusquedaClaveProdServCP, QV_MODO(Origen),
                    QV_MODO(ClaveSeleccionada))

const TfrmBusquedaClaveProdServ::CatalogoClaves &TfrmBusquedaClaveProdServCP::ClavesCartaPorte() {
    static const CatalogoClaves c{QStringLiteral("vista_catcp_catprodserv_empresa"),
                                  QStringLiteral("conta_general.vista_catcp_catprodserv"),
                                  QStringLiteral("stpBuscarClaveProdServCP;1"),
                                  QStringLiteral("  -  ALTA DEL CATÁLOGO DE PRODUCTOS Y SERVICIOS DE LA CARTA PORTE"),
                                  &Tfunc::AltaCatCPCveProdServEmp,
                                  &Tfunc::EliminarCatCPCveProdServEmp};
    return c;
}

TfrmBusquedaClaveProdServCP::TfrmBusquedaClaveProdServCP(QWidget *parent)
    : TfrmBusquedaClaveProdServ(parent, ClavesCartaPorte()) {}

TfrmBusquedaClaveProdServCP::~TfrmBusquedaClaveProdServCP() {
    if (frmBusquedaClaveProdServCP == this) frmBusquedaClaveProdServCP = nullptr;
}

void TfrmBusquedaClaveProdServCP::Entrega(const QString &origen) {
    if (auto *r = dynamic_cast<ReceptorClaveProdServCP *>(parentWidget()))
        r->RecibeClaveProdServCP(origen, ClaveSeleccionada.trimmed());
    if (parentWidget()) parentWidget()->show();
}
