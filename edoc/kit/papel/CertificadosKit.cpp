#include "edoc/kit/papel/CertificadosKit.h"

#include "edoc/frame/auxiliares/CertificadosManager.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "platform/ui/Controls.h"
#include "ui_U_eDoc_Nativo.h"

namespace torka::edoc {

void BtnCertificadosClick(TF_eDoc_Nativo& t)
{
    db::Query* selecao = t.selecionarNFe();
    selecao->First();
    if (!verificaSelecaoAutorizada(*selecao, t.avisoSelecao()))
        return;
    CertificadosDaSelecao(*selecao);
}

void LigaCertificadosKit(TF_eDoc_Nativo& t)
{
    t.tela->BtnCertificados->OnClick = [&t](QObject*) { BtnCertificadosClick(t); };
}

} // namespace torka::edoc
