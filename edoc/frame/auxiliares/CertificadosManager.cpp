#include "edoc/frame/auxiliares/CertificadosManager.h"

#include "edoc/frame/auxiliares/SelecaoDocumentos.h"
#include "edoc/frame/certificados/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "edoc/server/U_eDoc.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

namespace torka::edoc {

void CertificadosDaSelecao(db::Dataset& selecao)
{
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        certificados::NotaDoCertificado nota;
        nota.SequencialNotaSaida = selecao.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).AsFloat();
        nota.NotaSaida = selecao.FieldByName(QStringLiteral("NOTA_SAIDA")).AsFloat();
        nota.CodigoEmpresa = selecao.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
        nota.Cidade = selecao.FieldByName(QStringLiteral("CIDADE")).AsString();
        nota.NomeEmpresa = selecao.FieldByName(QStringLiteral("NOME_EMPRESA")).AsString();
        // An application form, not owned by the manager; released after each note.
        certificados::TF_Rel_Nota_Avulsa_Certificado_Inspecao tela(nullptr, nota);
        tela.ShowModal();
    }
}

void BtnCertificadosClick(TF_eDoc& t)
{
    db::Query* selecao = t.selecionarNFe();
    verificaSelecaoAutorizada(*selecao, [](const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK); });
    CertificadosDaSelecao(*selecao);
}

void LigaCertificados(TF_eDoc& t)
{
    TF_eDoc* gerenciador = &t;
    if (auto* b = t.findChild<ui::SpeedButton*>(QStringLiteral("BtnCertificados")))
        b->OnClick = [gerenciador](QObject*) { BtnCertificadosClick(*gerenciador); };
}

} // namespace torka::edoc
