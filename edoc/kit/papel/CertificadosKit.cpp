#include "edoc/kit/papel/CertificadosKit.h"

#include "edoc/frame/auxiliares/CertificadosManager.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

#include <utility>

namespace torka::edoc {

void BtnCertificadosClick(const SelecaoCertificadosKit& t)
{
    db::Query* selecao = t.selecionarNFe();
    selecao->First();
    if (!verificaSelecaoAutorizada(*selecao, t.avisoSelecao()))
        return;
    CertificadosDaSelecao(*selecao);
}

void LigaCertificadosKit(ui::SpeedButton& botao, SelecaoCertificadosKit t)
{
    botao.OnClick = [t = std::move(t)](QObject*) { BtnCertificadosClick(t); };
}

} // namespace torka::edoc
