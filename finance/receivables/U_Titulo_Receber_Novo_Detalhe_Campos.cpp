// The receivable title editor's field exits: the lookups of the codes typed (client, agent,
// commitment, company, bank account, collection kind, index) and the checks and defaults they bring.
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Valores.h"
#include "ui_U_Titulo_Receber_Novo_Detalhe.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "core/U_TORKA_Telas.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <map>

namespace torka::receivables {

using namespace detalhe_receber;

void TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit(QObject*)
{
    if (DBEdit2->text().trimmed().isEmpty() || titulo().State() == db::DataSetState::Browse)
        return;
    const Variant codigo = campo("CODIGO_CLIENTE");
    poe("RAZAO_SOCIAL_CLIENTE", RetornaCampo(QStringLiteral("TORKA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                             QStringLiteral("CODIGO_CLIENTE"), QString(), codigo));
    const Variant entidade = RetornaCampo(QStringLiteral("TORKA_FIN.CLIENTE"), QStringLiteral("ID_ENTIDADE"),
                                          QStringLiteral("CODIGO_CLIENTE"), QString(), codigo);
    if (!entidade.isNull() && EntidadeAtiva(entidade.AsFloat()) == 0)
        recusaCodigo(DBEdit2, QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                     ui::MsgDlgType::Error);
    Label32->setText(RetornaCampo(QStringLiteral("TORKA_FIN.CLIENTE"), QStringLiteral("CGC"), QStringLiteral("CODIGO_CLIENTE"),
                                  QString(), codigo)
                         .AsString());
    if (vazio(campo("CODIGO_CEDENTE")) || campo("CODIGO_CEDENTE").AsFloat() == 0) {
        poe("CODIGO_CEDENTE", codigo);
        edtCedenteExit(edtCedente);
    }
}

namespace {
// The name lookup and entity check of the issuing client and the agent.
bool entidadeInativa(const QString& tabela, const QString& chave, const Variant& codigo)
{
    const Variant entidade = RetornaCampo(tabela, QStringLiteral("ID_ENTIDADE"), chave, QString(), codigo);
    return !entidade.isNull() && EntidadeAtiva(entidade.AsFloat()) == 0;
}
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit(QObject*)
{
    if (!editando())
        return;
    const Variant codigo = campo("CODIGO_CLIENTE_EMITENTE");
    const Variant nome = RetornaCampo(QStringLiteral("TORKA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                      QStringLiteral("CODIGO_CLIENTE"), QString(), codigo);
    poe("EMITENTE", nome);
    if (!vazio(nome) && entidadeInativa(QStringLiteral("TORKA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"), codigo))
        recusaCodigo(DBEdit14, QStringLiteral("Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                     ui::MsgDlgType::Error);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit(QObject*)
{
    if (!editando())
        return;
    const Variant codigo = campo("CODIGO_REPRESENTANTE");
    const Variant nome = RetornaCampo(QStringLiteral("TORKA_FIN.REPRESENTANTE"), QStringLiteral("RAZAO_SOCIAL"),
                                      QStringLiteral("CODIGO_REPRESENTANTE"), QString(), codigo);
    poe("RAZAO_SOCIAL_REPRESENTANTE", nome);
    if (!vazio(nome) && entidadeInativa(QStringLiteral("TORKA_FIN.REPRESENTANTE"), QStringLiteral("CODIGO_REPRESENTANTE"), codigo))
        recusaCodigo(DBEdit16, QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                     ui::MsgDlgType::Error);
}

void TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit(QObject*)
{
    if (vazio(campo("CODIGO_CEDENTE")) || titulo().State() == db::DataSetState::Browse)
        return;
    const Variant codigo = campo("CODIGO_CEDENTE");
    poe("RAZAO_SOCIAL_CEDENTE", RetornaCampo(QStringLiteral("TORKA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                             QStringLiteral("CODIGO_CLIENTE"), QString(), codigo));
    if (entidadeInativa(QStringLiteral("TORKA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"), codigo))
        recusaCodigo(edtCedente, QStringLiteral("Atenção! Esse Cedente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                     ui::MsgDlgType::Error);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit(QObject*)
{
    if (!editando() || DBEdit3->text().trimmed().isEmpty())
        return;
    const Variant codigo = campo("CODIGO_EMPENHO");
    poe("DESCRICAO_EMPENHO", RetornaCampo(QStringLiteral("TORKA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("CODIGO_EMPENHO"), QString(), codigo));
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(codigo);
    if (plano_contas_unificado != 0) {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral(
            "/*PRG #4050*/ SELECT TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) POSSUI_FILHO, "
            "E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO FROM TORKA_GER.EMPENHO E JOIN TORKA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO "
            "WHERE E.CODIGO_EMPENHO = :EMPENHO AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
            "(SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"));
        q.ParamByName(QStringLiteral("EMPENHO")).SetValue(codigo);
        q.ParamByName(QStringLiteral("EMPRESA")).SetValue(campo("CODIGO_EMPRESA"));
        q.Open();
        if (!q.IsEmpty() && q.FieldValues(QStringLiteral("POSSUI_FILHO")).AsInteger() == 1)
            recusaCodigo(DBEdit3, QStringLiteral("Não pode haver lançamentos para conta %1 porque ela não é do Ultimo Nível").arg(DBEdit3->text()),
                         ui::MsgDlgType::Warning);
        if (q.IsEmpty() || q.FieldValues(QStringLiteral("ATIVO")).AsInteger() == 0)
            recusaCodigo(DBEdit3, QStringLiteral("Conta Contábil Desativada!!"), ui::MsgDlgType::Warning);
        if (q.FieldValues(QStringLiteral("TIPO_EMPENHO_FINANCEIRO")).AsInteger() == 0)
            recusaCodigo(DBEdit3, QStringLiteral("Conta Contábil não ativada para Financeiro!!"), ui::MsgDlgType::Warning);
        return;
    }
    const Variant ativo = RetornaCampo(QStringLiteral("TORKA_GER.EMPENHO"), QStringLiteral("ATIVO"), QStringLiteral("CODIGO_EMPENHO"), QString(), codigo);
    if (ativo.isNull() || ativo.AsInteger() == 0)
        recusaCodigo(DBEdit3, QStringLiteral("Empenho Desativado!!"), ui::MsgDlgType::Warning);
    const Variant financeiro = RetornaCampo(QStringLiteral("TORKA_GER.EMPENHO"), QStringLiteral("TIPO_EMPENHO_FINANCEIRO"),
                                            QStringLiteral("CODIGO_EMPENHO"), QString(), codigo);
    if (financeiro.isNull() || financeiro.AsInteger() == 0)
        recusaCodigo(DBEdit3, QStringLiteral("Empenho não ativado para Financeiro!!"), ui::MsgDlgType::Warning);
}

void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(const Variant& CodigoEmpenho)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "/*PRG #4050*/ SELECT C.POSSUI_CENTRO_CUSTO, C.CODIGO_CONTA_CONTABIL, "
        "(SELECT COUNT(*) FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO, "
        "(SELECT MIN(O.CODIGO_OBJETO_CUSTO) FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) CODIGO_OBJETO_CUSTO "
        "FROM TORKA_GER.EMPENHO E JOIN TORKA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO "
        "WHERE E.CODIGO_EMPENHO = :EMPENHO AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
        "(SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"));
    q.ParamByName(QStringLiteral("EMPENHO")).SetValue(CodigoEmpenho);
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(campo("CODIGO_EMPRESA"));
    q.Open();
    if (!editando())
        titulo().Edit();
    const int centro = q.IsEmpty() ? 0 : q.FieldValues(QStringLiteral("POSSUI_CENTRO_CUSTO")).AsInteger();
    const int objetos = q.IsEmpty() ? 0 : q.FieldValues(QStringLiteral("POSSUI_OBJETO_CUSTO")).AsInteger();
    contaContabil_ = q.IsEmpty() ? Variant() : q.FieldValues(QStringLiteral("CODIGO_CONTA_CONTABIL"));
    objetosDaConta_ = objetos;
    if (centro == 1 && objetos == 1) {
        const Variant objeto = q.FieldValues(QStringLiteral("CODIGO_OBJETO_CUSTO"));
        poe("CODIGO_OBJETO_CUSTO", objeto);
        poe("DESCRICAO_OBJETO_CUSTO", RetornaCampo(QStringLiteral("TORKA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
                                                   QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(), objeto));
        b_objeto_custo->setEnabled(false);
        DBEdit15->setReadOnly(true);
    } else if (centro != 0) {
        b_objeto_custo->setEnabled(true);
        DBEdit15->setReadOnly(false);
    } else {
        poe("CODIGO_OBJETO_CUSTO", Variant());
        poe("DESCRICAO_OBJETO_CUSTO", Variant());
        b_objeto_custo->setEnabled(false);
        DBEdit15->setReadOnly(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit(QObject*)
{
    if (!editando() || DBEdit15->text().trimmed().isEmpty())
        return;
    const Variant codigo = campo("CODIGO_OBJETO_CUSTO");
    poe("DESCRICAO_OBJETO_CUSTO", RetornaCampo(QStringLiteral("TORKA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
                                               QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(), codigo));
    const Variant ativo = RetornaCampo(QStringLiteral("TORKA_GER.OBJETO_CUSTO"), QStringLiteral("ATIVO"),
                                       QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(), codigo);
    if (!ativo.isNull() && ativo.AsInteger() == 0)
        recusaCodigo(DBEdit15, QStringLiteral("Objeto de Custo Desativado!!"), ui::MsgDlgType::Warning);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit(QObject*)
{
    if (editando())
        poe("RAZAO_SOCIAL_EMPRESA_ORIGEM", RetornaCampo(QStringLiteral("TORKA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                                        QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA_LOCAL")));
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit(QObject*)
{
    if (editando())
        poe("RAZAO_SOCIAL_EMPRESA", RetornaCampo(QStringLiteral("TORKA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                                 QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA")));
    const Variant obrigatorio = RetornaCampo(QStringLiteral("TORKA_FIN.PARAMETROS"), QStringLiteral("OBRIGATORIO_OBJETO_CUSTO"),
                                             QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA"));
    if (!obrigatorio.isNull() && obrigatorio.AsInteger() == 1)
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit15, Label48, b_objeto_custo, DBText25})
            w->setVisible(true);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit(QObject*)
{
    if (editando())
        poe("DESCRICAO_ESPECIE_TITULO", RetornaCampo(QStringLiteral("TORKA_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO_ESPECIE_TITULO"),
                                                     QStringLiteral("CODIGO_ESPECIE"), QString(), campo("CODIGO_ESPECIE")));
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Enter(QObject*)
{
    OldCodBanco = vazio(campo("CODIGO_BANCO")) ? 0 : campo("CODIGO_BANCO").AsFloat();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit(QObject*)
{
    NewCodBanco = vazio(campo("CODIGO_BANCO")) ? 0 : campo("CODIGO_BANCO").AsFloat();
    if (!editando() || NewCodBanco == 0)
        return;
    poe("NOME_BANCO", RetornaCampo(QStringLiteral("TORKA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"),
                                   QString(), campo("CODIGO_BANCO")));
    if (configuracao("CONTA_CORRENTE_TITULO_RECEBER") != 1 || NewCodBanco == OldCodBanco)
        return;
    // The bank's default account, of the title's company (or its head company) under local companies.
    QString sql = QStringLiteral("/*PRG #4050*/ SELECT CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA, CC.NOME_CONTA "
                                 "FROM TORKA_FIN.CONTA_CORRENTE CC JOIN TORKA_FIN.BANCO B ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE "
                                 "WHERE B.CODIGO_BANCO = :BANCO");
    if (nUtilizaEmpresaLocal == 1)
        sql += QStringLiteral(" AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN "
                              "(SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))");
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("BANCO")).SetValue(campo("CODIGO_BANCO"));
    if (nUtilizaEmpresaLocal == 1)
        q.ParamByName(QStringLiteral("EMPRESA")).SetValue(campo("CODIGO_EMPRESA"));
    q.Open();
    if (q.IsEmpty() || vazio(q.FieldValues(QStringLiteral("NUMERO_CONTA"))))
        return;
    poe("SEQUENCIAL_CONTA_CORRENTE", q.FieldValues(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")));
    poe("NUMERO_CONTA", q.FieldValues(QStringLiteral("NUMERO_CONTA")));
    poe("NOME_CONTA_CORRENTE", q.FieldValues(QStringLiteral("NOME_CONTA")));
    OldCodBanco = NewCodBanco;
}

void TF_Titulo_Receber_Novo_Detalhe::LimpaContaCorrente()
{
    poe("SEQUENCIAL_CONTA_CORRENTE", Variant());
    poe("NUMERO_CONTA", Variant());
    poe("NOME_CONTA_CORRENTE", Variant());
}

Variant TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente(int colunaRetorno)
{
    QString sql = QStringLiteral("/*PRG #6025*/ SELECT C.NUMERO_CONTA \"Conta\", C.NOME_CONTA \"Nome\", B.NOME \"Banco\", "
                                 "A.NOME \"Agência\", C.SEQUENCIAL_CONTA_CORRENTE \"ID\" FROM TORKA_FIN.CONTA_CORRENTE C "
                                 "JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO "
                                 "LEFT JOIN TORKA_FIN.AGENCIA A ON A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA "
                                 "WHERE B.CODIGO_BANCO = :BANCO AND C.NOME_CONTA LIKE :WORDSEARCH");
    if (nUtilizaEmpresaLocal == 1)
        sql += QStringLiteral(" AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
                              "(SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))");
    forms::TF_PesquisaGlobal dialogo(this);
    dialogo.Query.SQL().SetText(sql);
    dialogo.Query.ParamByName(QStringLiteral("BANCO")).SetValue(campo("CODIGO_BANCO"));
    if (nUtilizaEmpresaLocal == 1)
        dialogo.Query.ParamByName(QStringLiteral("EMPRESA")).SetValue(campo("CODIGO_EMPRESA_LOCAL"));
    dialogo.ResultField = colunaRetorno;
    dialogo.WordSearch = true;
    return dialogo.Open();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit(QObject*)
{
    if (!PesquisarConta)
        return;
    PesquisarConta = false;
    if (vazio(campo("NUMERO_CONTA"))) {
        poe("SEQUENCIAL_CONTA_CORRENTE", Variant());
        poe("NOME_CONTA_CORRENTE", Variant());
        return;
    }
    ConfiguracaoTitulo config;
    config.utilizaEmpresaLocal = nUtilizaEmpresaLocal;
    const std::vector<ContaEncontrada> contas =
        ContasPorNumero(campo("CODIGO_BANCO"), campo("NUMERO_CONTA").AsString().trimmed(), campo("CODIGO_EMPRESA_LOCAL"), config);
    if (contas.empty()) {
        // No account of this bank and company has the number: the title has no account.
        poe("SEQUENCIAL_CONTA_CORRENTE", Variant());
        poe("NOME_CONTA_CORRENTE", Variant());
        return;
    }
    if (contas.size() == 1) {
        poe("SEQUENCIAL_CONTA_CORRENTE", contas.front().sequencial);
        poe("NOME_CONTA_CORRENTE", contas.front().nome);
        return;
    }
    ui::MessageDlg(QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na pesquisa a seguir!"),
                   ui::MsgDlgType::Warning, ui::mbOK);
    const Variant escolhida = pesquisaContaCorrente(5);
    if (escolhida.isNull()) {
        LimpaContaCorrente();
        return;
    }
    poe("SEQUENCIAL_CONTA_CORRENTE", escolhida);
    for (const ContaEncontrada& c : contas)
        if (c.sequencial.AsFloat() == escolhida.AsFloat())
            poe("NOME_CONTA_CORRENTE", c.nome);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit(QObject*)
{
    if (!editando())
        return;
    const Variant especie = campo("ID_ESPECIE_COBRANCA");
    poe("DESCRICAO_ESPECIE_COBRANCA", vazio(especie) ? Variant(QStringLiteral("< Todos >"))
                                                     : RetornaCampo(QStringLiteral("TORKA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                                                                    QStringLiteral("ID_ESPECIE_COBRANCA"), QString(), especie));
    if (AdrockDBRadioGroup1->ItemIndex() != 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit27, b_banco, DBEdit6, DBEdit5})
            w->setEnabled(true);
        for (ui::DBEdit* e : {DBEdit27, DBEdit6, DBEdit5})
            e->SetColor(kAberto);
        PageControl1Change(PageControl1);
        return;
    }
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA FROM TORKA_FIN.ESPECIE_COBRANCA "
                                   "WHERE ID_ESPECIE_COBRANCA = :ESPECIE"));
    q.ParamByName(QStringLiteral("ESPECIE")).SetValue(especie);
    q.Open();
    LimpaContaCorrente();
    const bool doBanco = !q.IsEmpty() && q.FieldValues(QStringLiteral("TIPO")).AsString() == QLatin1String("CO");
    if (!doBanco) {
        DBEdit27->setEnabled(true);
        b_banco->setEnabled(true);
        DBEdit27->SetColor(kAberto);
        mora = multa = 0;
        for (ui::DBEdit* e : {DBEdit6, DBEdit5}) {
            e->setEnabled(true);
            e->SetColor(kAberto);
        }
    } else {
        if (!q.FieldByName(QStringLiteral("CODIGO_BANCO")).IsNull()) {
            poe("CODIGO_BANCO", q.FieldValues(QStringLiteral("CODIGO_BANCO")));
            DBEdit27Exit(DBEdit27);
            DBEdit27Enter(DBEdit27);
        }
        DBEdit27->setEnabled(false);
        DBEdit27->SetColor(kTravado);
        b_banco->setEnabled(false);
        mora = q.FieldValues(QStringLiteral("PERCENTUAL_MORA_DIARIA")).AsFloat();
        multa = q.FieldValues(QStringLiteral("MULTA")).AsFloat();
    }
    PageControl1Change(PageControl1);
}

QString TF_Titulo_Receber_Novo_Detalhe::RetornaCifraIndice(const Variant& CodigoIndice)
{
    return RetornaCampo(QStringLiteral("TORKA_FIN.INDICE"), QStringLiteral("CIFRA"), QStringLiteral("CODIGO_INDICE"), QString(),
                        CodigoIndice)
        .AsString();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit(QObject*)
{
    const QString moeda = RetornaConfiguracao(QStringLiteral("MOEDA_NACIONAL")).AsString();
    const bool estrangeira = !vazio(campo("CODIGO_INDICE")) && campo("CODIGO_INDICE").AsString() != moeda;
    DBTextMoeda1->setVisible(estrangeira);
    DBTextMoeda2->setVisible(estrangeira);
    if (editando()) {
        poe("DESCRICAO_INDICE", RetornaCampo(QStringLiteral("TORKA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                                             QStringLiteral("CODIGO_INDICE"), QString(), campo("CODIGO_INDICE")));
        if (estrangeira)
            poe("COTACAO_DIA", TextoCotacaoDia(campo("CODIGO_INDICE")));
        Label45->setVisible(estrangeira);
        DBText28->setVisible(estrangeira);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::aplicaMultaMora()
{
    const ConfiguracaoTitulo config = ConfiguracaoTitulo::Le();
    const MultaMora r = CalculaMultaMora(campo("VALOR").AsFloat(), mora, multa, config.calculoMora, config.calculoMulta);
    if (r.moraDiaria)
        poe("MORA_DIARIA", *r.moraDiaria);
    DBEdit6->setEnabled(!r.moraDiaria);
    DBEdit6->SetColor(r.moraDiaria ? kTravado : kAberto);
    if (r.multa)
        poe("MULTA", *r.multa);
    DBEdit5->setEnabled(!r.multa);
    DBEdit5->SetColor(r.multa ? kTravado : kAberto);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit(QObject*)
{
    if (inserindo()) {
        Q_Cotacao.Close();
        Q_CotacaoBeforeOpen();
        Q_Cotacao.Open();
        const double c = CotacaoIndice(campo("CODIGO_INDICE"));
        const double valor = campo("VALOR").AsFloat();
        if (!vazio(campo("CODIGO_INDICE")) && campo("CODIGO_INDICE").AsFloat() != 1) {
            poe("VALOR_ABERTO", valor * c);
            poe("VALOR_TOTAL_CONVERTIDO", valor);
        }
        poe("VALOR_CONVERTIDO", valor * c);
        poe("VALOR_ATUALIZADO", valor * c);
        // The exchange value and the quotation at the title's issue date.
        poe("VALOR_CAMBIO", Q_Cotacao.FieldValues(QStringLiteral("VALOR_CAMBIO")));
        poe("COTACAO_HOJE", Q_Cotacao.FieldValues(QStringLiteral("COTACAO_HOJE")));
    }
    const QString moeda = RetornaConfiguracao(QStringLiteral("MOEDA_NACIONAL")).AsString();
    const bool estrangeira = !vazio(campo("CODIGO_INDICE")) && campo("CODIGO_INDICE").AsString() != moeda;
    ExibePaineisMoeda(estrangeira);
    if (estrangeira)
        lbMoedaEstrangeira->setText(QStringLiteral("Moeda Estrangeira (") + RetornaCifraIndice(campo("CODIGO_INDICE")) +
                                    QStringLiteral(") "));
    if (AdrockDBRadioGroup1->ItemIndex() == 0 && editando())
        aplicaMultaMora();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit(QObject*)
{
    if (editando() && vazio(campo("DESCONTO")))
        poe("DESCONTO", 0);
    ControlaDataDesconto();
}

// The profit-and-loss index chosen: the stored title's open value at that index's
// quotation of the due date.
void TF_Titulo_Receber_Novo_Detalhe::DBLookupComboBox3Exit(QObject*)
{
    if (!editando())
        return;
    if (const std::optional<double> v = ValorLucroPerda(campo("CHAVE"), campo("CODIGO_INDICE_LUCRO_PERDA")))
        poe("VALOR_LUCRO_PERDA", *v);
}

void TF_Titulo_Receber_Novo_Detalhe::ControlaDataDesconto()
{
    if (DBEdit7->isEnabled() && !vazio(campo("DESCONTO")) && campo("DESCONTO").AsFloat() != 0) {
        travaEdicao(DBDateEdit4, true);
        return;
    }
    if (DBEdit7->isEnabled() && editando() && !vazio(campo("DATA_DESCONTO")))
        poe("DATA_DESCONTO", Variant());
    travaEdicao(DBDateEdit4, false);
}

void TF_Titulo_Receber_Novo_Detalhe::AdrockDBRadioGroup1Change(QObject*)
{
    const int indice = AdrockDBRadioGroup1->ItemIndex();
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, b_cliente, DBEdit17, b_conta_corrente, DBEdit27, b_banco})
        w->setEnabled(true);
    DBEdit27->SetColor(kAberto);
    b_banco->setVisible(true);
    Label40->setVisible(indice == 2);
    DBText26->setVisible(indice == 2);
    if (indice == 1 && editando() && !vazio(campo("CODIGO_CLIENTE")))
        poe("CODIGO_CLIENTE", Variant());
    const bool emitente = indice == 1 || indice == 2 || configuracao("UTILIZA_EMITENTE_TITULO") != 0;
    DBEdit14->setEnabled(emitente);
    DBEdit14->SetColor(emitente ? kAberto : kTravado);
    b_emitente->setEnabled(emitente);
    DBEdit17->setEnabled(DBEdit27->isEnabled());
    b_conta_corrente->setEnabled(DBEdit17->isEnabled());
    if (isVisible())
        ExibeEnvioAprovacao();
}

void TF_Titulo_Receber_Novo_Detalhe::MostraCorrespondente()
{
    const bool correspondente = !vazio(campo("SEQ_CONTA_CORRESPONDENTE"));
    if (Panel8->isVisibleTo(Panel8->parentWidget()) == correspondente)
        return;
    Panel8->setVisible(correspondente);
    // The aligned panels close up again without it.
    ui::SetAlign(Panel8, ui::Align::Top);
}

void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente()
{
    receivables::ValidaContaCorrente(titulo(), dados_.Contexto, ConfiguracaoTitulo::Le());
}

} // namespace torka::receivables

#include "moc_U_Titulo_Receber_Novo_Detalhe.cpp"
