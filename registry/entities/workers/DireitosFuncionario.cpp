#include "registry/entities/workers/DireitosFuncionario.h"

#include "registry/entities/workers/PesquisasFuncionario.h"

#include "platform/db/Field.h"

namespace torka::registry {

namespace {

constexpr Direito kDireitos[] = {
    {"Vendas", "MODO_ALTERACAO_COMISSAO", 2, nullptr, "Alterar Comissão"},
    {"Vendas", "VISUALIZAR_REGIOES", 0, nullptr, "Visualizar todas as Regiões de venda"},
    {"Vendas", "LIBERAR_VENDA", 0, nullptr, "Permite Liberar Venda"},
    {"Vendas", "LIBERAR_DESCONTO", 0, nullptr, "Permite Liberar Desconto"},
    {"Vendas", "VISUALIZAR_PEDIDOS", 0, nullptr, "Permite Visualizar Pedidos de todas Regiões de Venda"},
    {"Vendas", "ALTERAR_PEDIDOS", 0, nullptr, "Permite Alterar os Pedidos enviados para a Expedição"},
    {"Vendas", "DESBLOQUEIO_TABELA_PRECO", 0, nullptr, "Permite Desbloquear Tabela Preço"},
    {"Vendas", "CANCELAR_PEDIDO", 0, nullptr, "Permite Cancelar Pedidos/Notas"},
    {"Vendas", "ALTERAR_REGIAO_VENDA", 0, nullptr, "Permite Alterar Região de Venda"},
    {"Vendas", "OBSERVACAO_SIGILOSA", 0, nullptr, "Permite ver Observação de Sigilo no Pedido"},
    {"Vendas", "PERMITE_VISUALIZAR_COMISSAO", 0, nullptr, "Permite Visualizar Comissão"},
    {"Vendas", "VISUALIZA_FRETE_PEDIDO", 0, nullptr, "Permite Visualizar Tipo Frete Pedido"},
    {"Vendas", "VISUALIZA_PERC_LIMITE_PEDIDO", 0, nullptr, "Permite Visualizar Percentual do Limite do Pedido"},
    {"Vendas", "APROVACAO_PEDIDO", 0, nullptr, "Permitir Aprovar Pedidos"},
    {"Vendas", "ALTERA_PEDIDO_APROVADO", 0, nullptr, "Permite Alterar Pedido Aprovado"},
    {"Vendas", "PERMITE_DESATIVAR_VALIDACAO", 0, nullptr, "Permitir Desativar Validação da Ordem Venda"},
    {"Vendas", "VISUALIZA_PEDIDOS_USUARIO", 1, nullptr, "Visualizar Pedidos somente do Usuário"},
    {"Vendas", "LIBERA_PEDIDO_SEM_SINTEGRA", 0, nullptr, "Permitir Liberar Pedidos Sem Consulta de Sintegra "},
    {"Vendas", "PERMITE_INCLUIR_AGENTE", 1, nullptr, "Permite Alterar / Incluir Agentes de Vendas nos Clientes"},
    {"Vendas", "PERMITE_CLIENTE_DEV_ROMANEIO", 0, nullptr, "Permite incluir Cliente Inadimplente na montagem de Romaneio"},
    {"Vendas", "LIBERA_CARREGAMENTO_DIVERGENTE", 0, nullptr, "Permite Liberar Carregamento com Peso Divergente"},
    {"Vendas", "PERMITE_LIBERAR_CARGA_EXP", 0, nullptr, "Permite Liberar Carregamento com Carga Superior a Capacidade do Veículo"},
    {"Vendas", "PERMITE_PREC_FORA_FX_LIBERACAO", 0, nullptr, "Permite Liberar Preços Fora da Faixa de Liberação (Sujeito a Aprovação do Pedido)"},
    {"Vendas", "PERMITE_LIBERAR_PRECO_VENDA", 0, nullptr, "Permite Liberar Preço de Venda"},
    {"Vendas", "PERMITE_REABRIR_PEDIDO", 1, nullptr, "Permite Reabrir Pedido"},
    {"Vendas", "PERMITE_GERAR_ROM_TELA_PEDIDO", 1, nullptr, "Permite gerar Romaneio através das telas de Digitação de Pedido"},
    {"Vendas", "PERMITE_DESATIVAR_COTA", 0, nullptr, "Permite Desativar Cota de Faturamento"},
    {"Vendas", "VERIFICA_ESTOQUE", 0, nullptr, "Validar Disponibilidade de Estoque na Digitação do Pedido"},
    {"Financeiro", "LIBERACAO_MODO", 0, "N", "Modo"},
    {"Financeiro", "VISUALIZAR_TITULO_PAGAR", 0, nullptr, "Visualizar Todos Títulos a Pagar"},
    {"Financeiro", "VISUALIZAR_TITULO_RECEBER", 0, nullptr, "Visualizar Todos Títulos a Receber"},
    {"Financeiro", "ALTERAR_TITULO", 0, nullptr, "Alterar Títulos"},
    {"Financeiro", "ALTERAR_PARAMETRO_FINANCEIRO", 0, nullptr, "Alterar Parâmetros Financeiros"},
    {"Financeiro", "APROVACAO_PAGAMENTO", 0, nullptr, "Permite aprovar Títulos a Pagar"},
    {"Financeiro", "LIBERA_TITULO_APROVACAO", 0, nullptr, "Cancelar Visto e Aprovação de Títulos a Pagar, Instruções e Movimentos Bancários "},
    {"Financeiro", "LIBERAR_BLOQUEIOS", 0, nullptr, "Permite Liberar Bloqueios"},
    {"Financeiro", "ALTERAR_MOVIMENTO_BANCARIO", 0, nullptr, "Permite Alterar Vencimento de Movimentação Bancária de Pagamentos"},
    {"Financeiro", "ALTERAR_DATA_BASE_LIQUIDACAO", 0, nullptr, "Permite Alterar Data Base na Liquidação de Títulos"},
    {"Financeiro", "ALTERAR_DISTRIBUICAO", 0, nullptr, "Permite Alterar Distribuição em Títulos Vistados e Aprovados"},
    {"Financeiro", "PERMITE_DESFAZER_REMESSA_BANC", 0, nullptr, "Permite Desfazer Remessa Bancária"},
    {"Financeiro", "PERMITE_EXCLUIR_INSTRUCOES", 0, nullptr, "Permite Excluir Instruções de Títulos a Receber"},
    {"Financeiro", "PERMITE_EXCLUIR_OCORRENCIA", 0, nullptr, "Permite Excluir Ocorrências de Títulos a Pagar"},
    {"Financeiro", "PERMITE_EXCLUIR_DISTRIB_FIN", 0, nullptr, "Permite Alterar / Excluir Distribuição Financeira de Títulos a Pagar"},
    {"Financeiro", "PERMITE_ALTERAR_CONTA_BANCARIO", 0, nullptr, "Permite Alterar Conta Contábil/Objeto Custo de Movimentação Bancária"},
    {"Financeiro", "APROVACAO_MODO", 0, "N", "Modo"},
    {"Financeiro", "CANCELAR_LIQUIDACAO", 0, nullptr, "Permite Cancelar Liquidação/Devolução Títulos e Cheques"},
    {"Financeiro", "AJUSTAR_LIMITE_CLIENTE", 0, nullptr, "Permite Alterar Parâmetros Crédito/Bloqueio"},
    {"Financeiro", "PERM_AJUSTAR_LIMITE_CONGELADO", 0, nullptr, "Permite Ajustar Limite de Crédito Congelado"},
    {"Financeiro", "PERMITE_BLOQ_MANUAL_CLIENTE", 0, nullptr, "Permite Bloquear/Desbloquear Clientes Manualmente"},
    {"Estoque", "LIBERAR_EXPEDICAO", 0, nullptr, "Liberar Expedição"},
    {"Estoque", "EXCLUIR_REQUISICAO", 0, nullptr, "Excluir Requisições Atendidas"},
    {"Estoque", "PERMITE_EXPEDICAO_MANUAL", 0, nullptr, "Permite Expedição Manual"},
    {"Estoque", "VISUALIZA_PESO_CONTA_CORRENTE", 0, nullptr, "Permite Visualizar o Peso do Conta Corrente Produto"},
    {"Estoque", "PERMITE_ALTERAR_CONTA_CORRENTE", 0, nullptr, "Permite Alteração no Conta Corrente Produto"},
    {"Estoque", "VISUALIZA_CRITERIO_EXPEDICAO", 0, nullptr, "Visualiza Critério Expedição"},
    {"Estoque", "ALTERAR_EMPENHO_SOLICIT_COMPRA", 0, nullptr, "Permite Alterar Empenho na Solicitação Compra"},
    {"Estoque", "PERMITE_PRORROGAR_ENTR_VENC", 0, nullptr, "Permite Prorrogar Entrega / Vencimento de Ordens de Compra já Aprovadas"},
    {"Estoque", "PERMITE_ALTERAR_REQUISICAO", 0, nullptr, "Permite Alterar Conta Contábil/Objeto Custo de Requisições Atendidas"},
    {"Estoque", "REQ_TODOS_PROD_ALMOXARIFADO", 0, nullptr, "Permite Requisitar Todos  os  Produtos de um Almoxarifado numa Única Operação"},
    {"Estoque", "PERMITE_ESTORNO_EXPEDICAO", 0, nullptr, "Permite Efetuar Estorno na Expedição"},
    {"Estoque", "PERMITE_REABRIR_REQ_PRODUTO", 1, nullptr, "Permite Reabrir Requisição de Produtos"},
    {"Estoque", "PERMITE_ESTORNO_FECH_EXPEDICAO", 0, nullptr, "Permitir Estornar Fechamento da Expedição"},
    {"Estoque", "CODBAR_MANUAL_EXPEDICAO", 0, nullptr, "Permite Código Barras Manual - Expedição"},
    {"Estoque", "CODBAR_MANUAL_DEV_FISICA", 0, nullptr, "Permite Código Barras Manual - Recepção Física de Devolução"},
    {"Estoque", "LIBERAR_REQUISICAO_BLOQUEADA", 0, nullptr, "Liberar requisições bloqueadas por erro de Leitura de Código de Barras na Saída de Materiais"},
    {"Produção", "IMPRIMIR_ETIQUETA_DESOSSA", 0, nullptr, "Imprimir Etiqueta Desossa "},
    {"Produção", "IMPRIMIR_ETIQUETA_MIUDOS", 0, nullptr, "Imprimir Etiqueta Miúdos "},
    {"Produção", "IMPRIMIR_ETIQUETA_TENDAL", 0, nullptr, "Imprimir Etiqueta Tendal"},
    {"Produção", "UTILIZA_PESO_PADRAO", 0, nullptr, "Utiliza Peso Padrão"},
    {"Produção", "ENCERRAR_ORDEM_PRODUCAO", 0, nullptr, "Permite Encerrrar Ordem Produção"},
    {"Produção", "PERMITE_ALTERAR_TARA_PRODUTO", 0, nullptr, "Permite Alterar Taras dos Produtos no Cadastro"},
    {"Produção", "PERMITE_PESAGEM_DESOSSA_MANUAL", 0, nullptr, "Permite Pesagem Desossa Manual"},
    {"Produção", "IMPRIMIR_ETIQUETA_EMBUTIDOS", 0, nullptr, "Imprimir Etiqueta Embutidos"},
    {"Produção", "PERMITE_PESAGEM_QUARTEIO_MAN", 0, nullptr, "Permite Pesagem Quarteio Manual"},
    {"Produção", "IMPRIMIR_ETIQ_INDUSTRIALIZADO", 0, nullptr, "Imprimir Etiqueta Industrializados"},
    {"Produção", "PERMITIR_PESAGEM_DESOSSA_AUT", 0, nullptr, "Permitir Pesagem Desossa Automática"},
    {"Produção", "PERMITE_REIMPRESSAO_ETIQUETAS", 0, nullptr, "Permite Reimpressão de Etiquetas"},
    {"Produção", "PERMITE_IMP_ETQ_MAN_BRINCO", 0, nullptr, "Permite Imprimir Etiquetas no Consulta Rastreabilidade "},
    {"Produção", "PESAGEM_DESOSSA_LEITOR", 0, nullptr, "Leitor/Balança"},
    {"Produção", "PESAGEM_DESOSSA_MANUAL", 0, nullptr, "Manual"},
    {"Produção", "PESAGEM_PRODUTO_MANUAL", 0, nullptr, "Permite Pesagem Produto Manual"},
    {"Produção", "PERMITE_ALTERAR_DATA_IMPRESSA", 1, nullptr, "Permite Alterar Data Impressão Etiqueta"},
    {"Produção", "PERMITE_ALTERAR_LOTE_IMP_EQTA", 0, nullptr, "Permite Alterar Lote Impressão Etiqueta"},
    {"Produção", "SOLICITA_SENHA_ALTERA_LOTE", 0, nullptr, "Solicita Senha na Alteração do Lote Impressão Etiqueta"},
    {"Produção", "PERMITE_IMPRESSAO_2_VIA", 0, nullptr, "Permite Impressão 2a via Etiquetas"},
    {"Produção", "PERMITE_MONTAR_PALLET_MISTO", 0, nullptr, "Permite Montar Pallet Misto"},
    {"Produção", "PERMITE_DIGIT_MANUAL_CRACHA", 0, nullptr, "Permite digitação manual de Crachá na Classificação Final Abate"},
    {"Produção", "PERMITE_ENDERECAMENTO_MANUAL", 0, nullptr, "Permite digitação manual da caixa na Tela de Endereçamento de Caixa"},
    {"Produção", "PERMITE_REORGANIZAR_SEQ_ABATE", 0, nullptr, "Permite Reorganizar / Desfazer Sequência de Abate na Consulta de Rastreabilidade"},
    {"Patrimônio", "VISUALIZA_BENS_PATRIMONIAIS", 0, nullptr, "Visualiza Bens "},
    {"Patrimônio", "VISUALIZA_BENS_EQUIPAMENTOS", 0, nullptr, "Visualiza Equipamentos"},
    {"Patrimônio", "VISUALIZA_BENS_VEICULOS", 0, nullptr, "Visualiza Veículos"},
    {"Folha Pagamento", "PERMITE_CANCELAR_CALCULO_RH", 0, nullptr, "Permite Cancelar Cálculos Folha Pagamento"},
    {"NFe", "PERMITE_ALTERAR_PARAMETROS_NFE", 0, nullptr, "Permite Alterar Parâmetros NFe"},
    {"NFe", "PERMITE_OPERACAO_EMISSOR_NFE", 0, nullptr, "Permite Operacões Emissor Nfe"},
    {"NFe", "MODO_EMISSAO_DOCUMENTO_EDOC", 0, "I", "Visualizar Documentos Antes de Imprimir"},
    {"NFe", "ALTERAR_NOTA_SAIDA", 0, nullptr, "Alterar Notas Saída"},
    {"NFe", "ALTERAR_VALOR_NOTA", 0, nullptr, "Alterar Valores de Notas"},
    {"CTe", "CTE_PERMITIR_FATURAR", 1, nullptr, "Permite Faturar CTe"},
    {"Matéria-Prima", "PERMISSAO_ORDEM_COMPRA_GADO", 0, nullptr, "Permite Visualizar Lote Abate na Ordem de Compra"},
    {"Matéria-Prima", "LIBERAR_ACERTO", 0, nullptr, "Liberar Acerto"},
    {"Matéria-Prima", "IMPRIMIR_PESAGEM_CARCACA", 0, nullptr, "Imprimir Pesagem de Carcaça"},
    {"Matéria-Prima", "PERMITE_LIBERAR_PES_CARCACA", 0, nullptr, "Permite Liberar Pesagem Carcaça"},
    {"Matéria-Prima", "VISUALIZA_RASTREABILIDADE", 0, nullptr, "Permite Consultar Dados da Rastreabilidade"},
    {"Matéria-Prima", "PERMITE_ALTERAR_PRECOS_LOTE", 0, nullptr, "Permite alterar Preços do Lote"},
    {"Matéria-Prima", "PERMITE_ACOMPANHAR_PESO_ABATE", 0, nullptr, "Permite Acompanhar peso Abate"},
    {"Matéria-Prima", "PERMITE_BLOQUEAR_PROPRIEDADE", 0, nullptr, "Permite Bloquear / Desbloquear Propriedade Rural"},
    {"Matéria-Prima", "ALTERAR_PROGRAMA_BONUS", 0, nullptr, "Permite Alterar Bônus Fidelidade/Qualidade"},
    {"Matéria-Prima", "PERMITE_PESOMANUAL_RECEBIMENTO", 0, nullptr, "Permite Pesagem Manual no Recebimento de Animais"},
    {"Matéria-Prima", "PERMITE_RECEPCIONAR_ESPECIE", 0, nullptr, "Permite Recepcionar Espécie não Negociada na Ordem de Compra"},
    {"Matéria-Prima", "ALTERAR_VALOR_NEGOCIADO", 0, nullptr, "Permite Alterar Preço e Prazo Negociado na Ordem de Compra de Animais"},
    {"Matéria-Prima", "CANCELAR_ORDEM_COMPRA_GADO", 1, nullptr, "Permite Cancelar Ordem Compra de Animais"},
    {"Matéria-Prima", "ALTERA_TAB_DESCONTO_GADO", 0, nullptr, "Permite alterar Tabela de Desconto Negociada na Compra de Animais"},
    {"Matéria-Prima", "PERMITE_BAIXA_CARCACA_MANUAL", 0, nullptr, "Permite dar Baixa Manualmente nas Carcaças que não Foram Pesadas no Quarteio"},
    {"Matéria-Prima", "PERMITE_DESFAZER_FRETE_GADO", 0, nullptr, "Permite Desfazer Fechamento de Frete de Compra de Matéria-Prima"},
    {"Matéria-Prima", "PERMITE_ALTERAR_KM_NEGOCIADO", 1, nullptr, "Permite Alterar KM Negociado no Fechamento de Frete"},
    {"Matéria-Prima", "PERMITE_DESATIVAR_PISTOLA_AUT", 0, nullptr, "Permite Desativar Pistola Serial para Tipificação de Carcaças"},
    {"Matéria-Prima", "PERMITE_ENCER_LOTE_ACOMP_ABATE", 0, nullptr, "Permite Encerrar Lote no acompanhamento da Pesagem Abate"},
    {"Matéria-Prima", "PERMITE_PESAGEM_FETO_MANUAL", 0, nullptr, "Permite Registrar ou Excluir Pesagem de Feto Manualmente"},
    {"Outros", "APROVACAO_ORCAMENTO", 0, "N", "Modo"},
    {"Outros", "PESO_MANUAL", 0, nullptr, "Permite pesagem manual na Recepção de Produtos"},
    {"Outros", "OBRIGA_NUMERO_CAIXA_RECEPCAO", 0, nullptr, "Obrigatório digitação do número da caixa"},
    {"Outros", "ALTERAR_LANCAMENTO_CONTABIL", 0, nullptr, "Alterar Lançamentos Contábeis"},
    {"Outros", "IMPRIME_RECEPCAO_PRODUTO", 0, nullptr, "Imprime Recepção de Produtos"},
    {"Outros", "LIBERAR_REQUISICAO_EPI", 0, nullptr, "Requisitar Materiais que não atingiram a Durabilidade"},
    {"Outros", "ENCERRAR_ITEM_EXPEDICAO", 0, nullptr, "Permite Encerrar Item na Expedição Produtos"},
    {"Outros", "PERMITIR_PESAGEM_RECEPCAO_AUT", 0, nullptr, "Permitir Pesagem Automática na Recepção de Produtos"},
    {"Outros", "PERMITE_ESTORNAR_RECEPCAO", 0, nullptr, "Permite Estornar Pesagem/Leitura na Recepção de Produtos "},
    {"Outros", "PERMITE_EFETIVAR_PRE_CAD_ENTID", 0, nullptr, "Permite Efetivar Pré Cadastro de Entidade"},
    {"Outros", "PERMITE_AJUSTE_TOLERANCIA", 0, nullptr, "Permite efetuar ajustes no Fechamento da Recepção de Devolução para valores acima da tolerância"},
    {"Outros", "PERMITE_ENCERRAR_ROMANEIO_EXP", 0, nullptr, "Permite Encerrar Romaneio na Expedição Produtos"},
    {"Outros", "PERMITE_INF_QTDE_GANCHOS_ROMAN", 1, nullptr, "Permite Informar Quantidade de Ganchos no Romaneio"},
    {"Outros", "PERMITE_INF_QTDE_PALLET_ROMAN", 1, nullptr, "Permite Informar Quantidade de Pallet no Romaneio"},
    {"Outros", "PERMITE_BLOQUEAR_ENTIDADE", 0, nullptr, "Permite Inativar Entidade"},
    {"Outros", "PERMITE_DESBLOQUEAR_ENTIDADE", 0, nullptr, "Permite Ativar Entidade"},
    {"Outros", "PERMITE_DESFAZER_DEV_PEDIDO", 0, nullptr, "Permite Desfazer Devolução"},
    {"Outros", "PERMITE_FECHAMENTO_FRETE_VENDA", 0, nullptr, "Permite Fechamento Frete Vendas"},
    {"Outros", "PERMITE_ALTERAR_TABELA_PAUTA", 0, nullptr, "Permite Alterar Tabela de Pauta"},
    {"Outros", "ALTERAR_VALOR_DEV_NF_SAIDA", 0, nullptr, "Permitir Alterar Valores Devolução Notas Saída"},
    {"Outros", "PERMITE_ALTERAR_ROM_INTEGRADO", 0, nullptr, "Permite alterar Romaneio já Integrado"},
    {"Outros", "PERMITE_ALTERAR_DADOS_SEGURO", 0, nullptr, "Permite Editar Dados do Seguro no Cadastro de Transportadora"},
    {"", "ALTERA_BALANCAO", 0, nullptr, ""},
    {"", "PERMITE_ESTORNAR_PRODUCAO", 0, nullptr, ""},
    {"", "ESTORNAR_PRODUCAO_LEITOR", 0, nullptr, ""},
    {"", "ESTORNAR_PRODUCAO_MANUAL", 0, nullptr, ""},
    {"", "CTE_PERMITIR_LANCAR_DESCONTO", 0, nullptr, ""},
    {"", "ALTERAR_FINANCEIRO_MATRICULA", 0, nullptr, ""},
};

constexpr DireitoDependente kDependencias[] = {
    {"PERMITE_EXCLUIR_DISTRIB_FIN", "ALTERAR_DISTRIBUICAO", Dependencia::Habilita, true},
    {"PESO_MANUAL", "OBRIGA_NUMERO_CAIXA_RECEPCAO", Dependencia::Habilita, true},
    {"PERMITE_ALTERAR_LOTE_IMP_EQTA", "SOLICITA_SENHA_ALTERA_LOTE", Dependencia::Habilita},
    {"PERMITE_LIBERAR_PRECO_VENDA", "PERMITE_PREC_FORA_FX_LIBERACAO", Dependencia::Habilita},
    {"AJUSTAR_LIMITE_CLIENTE", "PERM_AJUSTAR_LIMITE_CONGELADO", Dependencia::Habilita},
    {"PERMITE_PESAGEM_DESOSSA_MANUAL", "PESAGEM_DESOSSA_LEITOR", Dependencia::Mostra},
    {"PERMITE_PESAGEM_DESOSSA_MANUAL", "PESAGEM_DESOSSA_MANUAL", Dependencia::Mostra},
    {"APROVACAO_PAGAMENTO", "APROVACAO_MODO", Dependencia::Mostra, false, "V"},
    {"LIBERAR_BLOQUEIOS", "LIBERACAO_MODO", Dependencia::Mostra, false, "C"},
    {"PERMITE_VISUALIZAR_COMISSAO", "MODO_ALTERACAO_COMISSAO", Dependencia::Mostra, false, nullptr, "2"},
};

constexpr ModoDireito kModos[] = {
    {"MODO_ALTERACAO_COMISSAO", "Para Cima|Para Baixo|Ambos", "0|1|2"},
    {"LIBERACAO_MODO", "Contábil|Estoque|Financeiro|Fiscal", "C|E|F|I"},
    {"APROVACAO_MODO", "Visto|Aprovação", "V|A"},
    {"APROVACAO_ORCAMENTO", "Visto|Aprovação", "V|A"},
};

bool Marcado(db::Dataset& d, const char* coluna) { return d.FieldByName(QLatin1String(coluna)).AsInteger() == 1; }

void Zera(db::Dataset& d, const char* coluna) { d.FieldByName(QLatin1String(coluna)).SetValue(Variant(0)); }

} // namespace

std::span<const Direito> Direitos() { return kDireitos; }

std::span<const char* const> DireitosNegadosTerceiro()
{
    static const char* const negados[] = {"VISUALIZA_PEDIDOS_USUARIO", "PERMITE_ALTERAR_DATA_IMPRESSA",
                                          "CANCELAR_ORDEM_COMPRA_GADO", "CTE_PERMITIR_FATURAR",
                                          "PERMITE_INCLUIR_AGENTE",     "PERMITE_REABRIR_PEDIDO",
                                          "PERMITE_GERAR_ROM_TELA_PEDIDO", "PERMITE_ALTERAR_KM_NEGOCIADO"};
    return negados;
}

void AplicaPadroesDireitos(db::Dataset& funcionario)
{
    for (const Direito& d : kDireitos) {
        db::Field& f = funcionario.FieldByName(QLatin1String(d.coluna));
        if (d.padraoTexto)
            f.SetValue(Variant(QString::fromUtf8(d.padraoTexto)));
        else
            f.SetValue(Variant(d.padrao));
    }
}

void LimpaDireitosDependentes(db::Dataset& funcionario, bool pagamentoOrcamento)
{
    if (!Marcado(funcionario, "PERMITE_ESTORNAR_PRODUCAO")) {
        Zera(funcionario, "ESTORNAR_PRODUCAO_LEITOR");
        Zera(funcionario, "ESTORNAR_PRODUCAO_MANUAL");
    }
    if (!Marcado(funcionario, "PERMITE_EXCLUIR_DISTRIB_FIN"))
        Zera(funcionario, "ALTERAR_DISTRIBUICAO");
    if (!Marcado(funcionario, "PESO_MANUAL"))
        Zera(funcionario, "OBRIGA_NUMERO_CAIXA_RECEPCAO");
    if (!Marcado(funcionario, "APROVACAO_PAGAMENTO"))
        funcionario.FieldByName(QStringLiteral("APROVACAO_MODO")).SetValue(Variant(QStringLiteral("N")));
    if (!pagamentoOrcamento)
        funcionario.FieldByName(QStringLiteral("APROVACAO_ORCAMENTO")).SetValue(Variant(QStringLiteral("N")));
    if (!Marcado(funcionario, "PERMITE_ALTERAR_LOTE_IMP_EQTA"))
        Zera(funcionario, "SOLICITA_SENHA_ALTERA_LOTE");
}

std::span<const DireitoDependente> DependenciasDireitos() { return kDependencias; }

std::span<const ModoDireito> ModosDireitos() { return kModos; }

const ModoDireito* ModoDoDireito(const QString& coluna)
{
    for (const ModoDireito& m : kModos)
        if (coluna == QLatin1String(m.coluna))
            return &m;
    return nullptr;
}

void AoMarcarDireito(db::Dataset& funcionario, const QString& mestre, bool marcado)
{
    for (const DireitoDependente& d : kDependencias) {
        if (mestre != QLatin1String(d.mestre))
            continue;
        db::Field& dependente = funcionario.FieldByName(QLatin1String(d.dependente));
        if (d.tipo == Dependencia::Habilita) {
            if (!marcado || d.limpaAoMarcar)
                dependente.SetValue(Variant(0));
        } else if (marcado && d.aoMostrar && (dependente.IsNull() || dependente.AsString() == u"N")) {
            dependente.SetValue(Variant(QString::fromLatin1(d.aoMostrar)));
        } else if (!marcado && d.aoOcultar) {
            dependente.SetValue(Variant(QString(QLatin1String(d.aoOcultar)).toInt()));
        }
    }
}

std::optional<QString> LegendaRomaneioIntegrado(int codigoEmpresa)
{
    const Variant layout = PrimeiroValor(QStringLiteral("SELECT NVL(LAYOUT_EXPORTACAO_DADOS, 0) FROM TORKA_VEN.PARAMETROS WHERE "
                                                        "CODIGO_EMPRESA = :EMPRESA"),
                                         {{"EMPRESA", Variant(codigoEmpresa)}});
    if (layout.isNull())
        return std::nullopt;
    static const char* const kRoteirizadores[] = {"", " no Roteirizador", " no Roteirizador Visilog", " no Pathfind"};
    const int i = layout.AsInteger();
    return QStringLiteral("Permite alterar Romaneio já Integrado") +
           QString::fromUtf8(i >= 1 && i <= 3 ? kRoteirizadores[i] : "");
}

} // namespace torka::registry
