#include "registry/entities/clients/details/U_Entidade2_Cliente_Itens_Instrucao_Cobranca.h"

#include "ui_U_Entidade2_Cliente_Itens_Instrucao_Cobranca.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/clients/details/CobrancaCliente.h"
#include "registry/entities/clients/details/PesquisaCodigo.h"

namespace torka::registry {

TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::TF_Entidade2_Cliente_Itens_Instrucao_Cobranca(QWidget* owner,
                                                                                             InstrucoesCliente& i)
    : TF_DetailGrid2(owner), instrucoes(i)
{
    Ui_TF_Entidade2_Cliente_Itens_Instrucao_Cobranca tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Itens_Instrucao_Cobranca"));
    SetCaption(QStringLiteral("Itens das Instruções de Cobrança"));
    dbeInstrucao = tela.dbeInstrucao;
    dbeComplemento = tela.dbeComplemento;
    tela.dbeDescricao->setReadOnly(true);
    ui::UiBinder(*this).DataSource(QStringLiteral("dsInstrucao"), &instrucoes.lista.ds).Apply();
    dbeInstrucao->OnExit = [this](QObject* s) { dbeInstrucaoExit(s); };
    sbPesquisaInstrucao = tela.sbPesquisaInstrucao;
    LigaPesquisa(dbeInstrucao, sbPesquisaInstrucao, [] {
        return PesquisaCodigo{QStringLiteral("SELECT DESCRICAO \"Descrição\", ID_INSTRUCAO_COBRANCA \"Código\" FROM "
                                             "TORKA_FIN.INSTRUCAO_COBRANCA WHERE UPPER(DESCRICAO) LIKE :WORDSEARCH ORDER BY "
                                             "DESCRICAO"),
                              {}, 2};
    });
}

void TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::dbeInstrucaoExit(QObject*)
{
    dbeComplemento->setEnabled(instrucoes.InstrucaoSaida());
}

void TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::Adiciona() { NovoRegistro(instrucoes.lista.q); }

void TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::Modifica()
{
    if (!instrucoes.lista.q.IsEmpty())
        AlteraRegistro(instrucoes.lista.q);
}

} // namespace torka::registry

#include "moc_U_Entidade2_Cliente_Itens_Instrucao_Cobranca.cpp"
