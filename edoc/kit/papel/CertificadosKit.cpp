#include "edoc/kit/papel/CertificadosKit.h"

#include "edoc/frame/certificados/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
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
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        certificados::NotaDoCertificado nota;
        nota.SequencialNotaSaida = selecao->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).AsFloat();
        nota.NotaSaida = selecao->FieldByName(QStringLiteral("NOTA_SAIDA")).AsFloat();
        nota.CodigoEmpresa = selecao->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
        nota.Cidade = selecao->FieldByName(QStringLiteral("CIDADE")).AsString();
        nota.NomeEmpresa = selecao->FieldByName(QStringLiteral("NOME_EMPRESA")).AsString();
        // An application form, not owned by the screen; released after each note.
        certificados::TF_Rel_Nota_Avulsa_Certificado_Inspecao dialogo(nullptr, nota);
        dialogo.ShowModal();
    }
}

void LigaCertificadosKit(TF_eDoc_Nativo& t)
{
    t.tela->BtnCertificados->OnClick = [&t](QObject*) { BtnCertificadosClick(t); };
}

} // namespace torka::edoc
