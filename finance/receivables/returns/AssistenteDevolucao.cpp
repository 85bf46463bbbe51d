#include "finance/receivables/returns/AssistenteDevolucao.h"

#include "core/U_TORKA.h"
#include "finance/receivables/returns/InstrucoesCobranca.h"
#include "finance/receivables/returns/PedidoRefaturamento.h"
#include "platform/db/Field.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <functional>

namespace torka::receivables::returns {

namespace {

struct BotaoInicial {
    const char* nome;
    const char* caption;
};

// Every button of the twelve pages with its caption at creation.
const BotaoInicial kBotoesAssistente[] = {
    {"B_GerarPedido", "&Atualiza Pedido Devolvido"}, {"SpeedButton1", "< &Voltar"}, {"SpeedButton2", "&Avançar >"},
    {"SpeedButton25", "&Cancelar"}, {"B_Instrucao", "&Instrução"}, {"SpeedButton5", "< &Voltar"}, {"SpeedButton3", "&Concluir"},
    {"SpeedButton26", "&Cancelar"}, {"SpeedButton6", "&Instrução"}, {"SpeedButton9", "< &Voltar"}, {"SpeedButton7", "&Avançar >"},
    {"SpeedButton28", "&Cancelar"}, {"B_BaixaTitulo", "&Baixa Título"}, {"SpeedButton12", "< &Voltar"},
    {"SpeedButton10", "&Concluir"}, {"SpeedButton29", "&Cancelar"}, {"b_Pedido", "&Gerar Pedido"}, {"SpeedButton16", "< &Voltar"},
    {"SpeedButton15", "&Avançar >"}, {"SpeedButton27", "&Cancelar"}, {"SpeedButton4", "&Instrução"}, {"SpeedButton11", "< &Voltar"},
    {"SpeedButton8", "&Concluir"}, {"SpeedButton30", "&Cancelar"}, {"SpeedButton17", ""}, {"SpeedButton21", ""},
    {"SpeedButton14", "&Avançar>"}, {"SpeedButton13", "&Cancelar"}, {"SpeedButton20", "&Título a Receber"},
    {"SpeedButton19", "< &Voltar"}, {"SpeedButton18", "&Concluir"}, {"SpeedButton31", "&Cancelar"},
    {"SpeedButton22", "Exportação dos Produtos Expedidos"}, {"b_ExpManual", "Exportação dos Produtos - Manual"},
    {"SpeedButton24", "< &Voltar"}, {"SpeedButton23", "&Avançar >"}, {"SpeedButton32", "&Cancelar"},
    {"SpeedButton33", "&Instrução"}, {"SpeedButton37", "&Título Pagar"}, {"SpeedButton35", "< &Voltar"},
    {"SpeedButton34", "&Concluir"}, {"SpeedButton36", "&Cancelar"}, {"SpeedButton38", ""}, {"SpeedButton40", "< &Voltar"},
    {"SpeedButton39", "&Avançar >"}, {"SpeedButton41", "&Cancelar"}, {"SpeedButton43", "< &Voltar"},
    {"SpeedButton42", "&Avançar >"}, {"SpeedButton44", "&Cancelar"},
};

const QString kConcluir = QStringLiteral("&Concluir");

QString numeroAssistente(double v) { return QString::number(static_cast<long long>(v)); }

// Opens one of the other screens, then sets the page's buttons, also when the screen
// raised: its error reaches the user with the buttons already as they should be.
void abreTela(const std::function<void()>& tela, const std::function<void()>& botoes)
{
    try {
        tela();
    } catch (...) {
        botoes();
        throw;
    }
    botoes();
}

} // namespace

AssistenteDevolucao::AssistenteDevolucao(DevolucaoMercadoria& devolucao, TelasDevolucao& telas) : dev_(devolucao), telas_(telas)
{
    for (const BotaoInicial& b : kBotoesAssistente)
        botoes_[QString::fromLatin1(b.nome)].caption = QString::fromUtf8(b.caption);
}

AssistenteDevolucao::~AssistenteDevolucao()
{
    delete pedido_;
}

const BotaoAssistente& AssistenteDevolucao::Botao(const QString& nome) const
{
    static const BotaoAssistente nenhum;
    auto it = botoes_.find(nome);
    return it == botoes_.end() ? nenhum : it->second;
}

BotaoAssistente& AssistenteDevolucao::b(const char* nome)
{
    return botoes_[QString::fromLatin1(nome)];
}

void AssistenteDevolucao::vaiPara(int pagina)
{
    pagina_ = pagina;
}

void AssistenteDevolucao::conclui()
{
    dev_.devolucaoConcluida = true;
    fechado_ = true;
}

QString AssistenteDevolucao::letra() const
{
    if (dev_.quebraPeso)
        return QStringLiteral("Q");
    switch (dev_.tipo) {
    case kRefaturamento:
        return QStringLiteral("R");
    case kBonificacao:
    case kRetornoBonificacao:
        return QStringLiteral("B");
    case kDevolucaoAbatimentoOutraVenda:
        return QStringLiteral("O");
    default:
        return QStringLiteral("D");
    }
}

double AssistenteDevolucao::pedidoAgrupado() const
{
    // The orders of a grouped distribution are not kept in this system: the returned order.
    return dev_.pedidoDevolvido;
}

double AssistenteDevolucao::pedidoDasInstrucoes() const
{
    if (tipo_devolucao == QLatin1String("O"))
        return sequencial_pedido_abatimento;
    return dev_.agrupado() ? pedidoAgrupado() : dev_.pedidoDevolvido;
}

void AssistenteDevolucao::Mostra()
{
    sequencial_pedido_abatimento = 0;
    atualiza_item = false;
    if (dev_.tipo == kInstrucoes) {
        vaiPara(5);
        b("SpeedButton11").enabled = false;
        b("SpeedButton8").caption = kConcluir;
        b("SpeedButton8").enabled = false;
    } else {
        vaiPara(6);
        b("SpeedButton14").enabled = false;
    }
    b("SpeedButton1").enabled = false;
    dev_.assistenteAtivo = 1;
}

void AssistenteDevolucao::MotivoSaida(double codigo)
{
    if (codigo == 0) {
        ui::MessageDlg(QStringLiteral("É necessário informar o motivo da Devolução! "), ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    motivo_ = codigo;
    motivoDescricao_ = RetornaCampo(QStringLiteral("TORKA_VEN.MOTIVO_DEVOLUCAO_VENDA"), QStringLiteral("DESCRICAO"),
                                    QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), QString(), Variant(codigo))
                           .AsString();
    b("SpeedButton14").enabled = true;
}

void AssistenteDevolucao::AvancarMotivo()
{
    if (!Botao(QStringLiteral("SpeedButton14")).enabled)
        return;
    switch (dev_.tipo) {
    case kDevolucao:
    case kRefaturamento:
    case kBonificacao:
    case kRetornoBonificacao:
    case kClassificacao:
    case kDevolucaoTituloPagar:
        vaiPara(0);
        b("SpeedButton1").enabled = true;
        b("SpeedButton2").enabled = false;
        break;
    case kDevolucaoAbatimentoOutraVenda:
        vaiPara(10);
        b("SpeedButton39").enabled = false;
        b("SpeedButton40").enabled = true;
        b("SpeedButton41").enabled = true;
        break;
    default:
        break;  // a rejected return goes no further; only cancelling ends it
    }
}

void AssistenteDevolucao::ManutencaoMotivos()
{
    telas_.Motivos();
}

namespace {

// The orders a return may be deducted from: the returning client's, of the returned order's
// agent, with at least one open title.
const char* const kCondicaoPedidoAbatimento =
    "P.CODIGO_CLIENTE = :CLIENTE "
    "AND P.CODIGO_REPRESENTANTE = (SELECT D.CODIGO_REPRESENTANTE FROM TORKA_VEN.PEDIDO D WHERE D.SEQUENCIAL_PEDIDO = :DEVOLVIDO) "
    "AND EXISTS (SELECT 1 FROM TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER R JOIN TORKA_FIN.TITULO_RECEBER T "
    "ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER WHERE R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
    "AND T.DATA_BAIXA IS NULL)";

} // namespace

void AssistenteDevolucao::PreparaPesquisaMotivo(db::Query& q) const
{
    q.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_MOTIVO_DEVOLUCAO_VENDA \"Código\", DESCRICAO \"Descrição\" FROM TORKA_VEN.MOTIVO_DEVOLUCAO_VENDA "
        "WHERE UPPER(DESCRICAO) LIKE :WORDSEARCH ORDER BY 2"));
}

void AssistenteDevolucao::PreparaPesquisaPedidoAbatimento(db::Query& q) const
{
    q.SQL().SetText(QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", P.CODIGO_EMPRESA \"Empresa\", "
                                   "P.SEQUENCIAL_ROMANEIO \"Romaneio\", P.DATA_EMISSAO \"Emissão\" FROM TORKA_VEN.PEDIDO P WHERE ") +
                    QLatin1String(kCondicaoPedidoAbatimento) + QStringLiteral(" ORDER BY 1"));
    q.ParamByName(QStringLiteral("CLIENTE")).SetValue(dev_.clienteRetorno);
    q.ParamByName(QStringLiteral("DEVOLVIDO")).SetValue(dev_.pedidoDevolvido);
}

void AssistenteDevolucao::PedidoAbatimentoSaida(double pedido)
{
    if (pedido <= 0)
        return;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND ") +
                    QLatin1String(kCondicaoPedidoAbatimento));
    q.ParamByName(QStringLiteral("PEDIDO")).SetValue(pedido);
    q.ParamByName(QStringLiteral("CLIENTE")).SetValue(dev_.clienteRetorno);
    q.ParamByName(QStringLiteral("DEVOLVIDO")).SetValue(dev_.pedidoDevolvido);
    q.Open();
    if (q.Fields(0).AsInteger() > 0) {
        sequencial_pedido_abatimento = pedido;
        b("SpeedButton39").enabled = true;
    } else {
        b("SpeedButton39").enabled = false;
    }
}

void AssistenteDevolucao::AvancarAbatimento()
{
    if (!Botao(QStringLiteral("SpeedButton39")).enabled)
        return;
    vaiPara(0);
    b("SpeedButton1").enabled = true;
    b("SpeedButton2").enabled = false;
}

void AssistenteDevolucao::VoltarAbatimento()
{
    vaiPara(6);
}

void AssistenteDevolucao::AtualizaPedidoDevolvido()
{
    if (ui::MessageDlg(QStringLiteral("Confirma atualização do pedido? "), ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    try {
        tipo_devolucao = letra();
        // A return recorded here is never recorded again: the retry after a failure finds
        // nothing of it in the database and records it whole.
        if (dev_.idDevolucaoPedido <= 0)
            registraDevolucao();
    } catch (const std::exception& e) {
        atualiza_item = false;
        b("SpeedButton2").enabled = false;
        b("SpeedButton1").enabled = true;
        b("B_GerarPedido").enabled = true;
        ui::MessageDlg(QStringLiteral("O pedido devolvido não foi atualizado e nada da devolução foi gravado:\n") +
                           QString::fromUtf8(e.what()),
                       ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    ui::MessageDlg(QStringLiteral("Processamento Concluído!"), ui::MsgDlgType::Information, ui::mbOK);
    atualiza_item = true;
    b("SpeedButton1").enabled = false;
    b("SpeedButton2").enabled = true;
    b("B_GerarPedido").enabled = false;
}

void AssistenteDevolucao::registraDevolucao()
{
    const Variant abatimento = sequencial_pedido_abatimento > 0 ? Variant(sequencial_pedido_abatimento) : Variant();
    double novo = 0;
    // The return and every returned item in one transaction: a failure or a process that
    // dies half-way leaves no return without its items, and the package's refusal of a
    // second return of the order is checked under the same write lock as the insert.
    db::EmUmaTransacao(db::Database::ByName(QStringLiteral("Data_Base")), [&] {
        db::Query inclui(QStringLiteral("Data_Base"));
        inclui.SQL().SetText(QStringLiteral(
            "BEGIN TORKA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO(:P_SEQUENCIAL_PEDIDO, :P_SEQUENCIAL_NOTA_SAIDA, "
            ":P_CODIGO_MOTIVO_DEVOLUCAO, :P_TIPO_DEVOLUCAO, :P_SEQUENCIAL_PEDIDO_ABATIMENTO, :P_ID_DEVOLUCAO_PEDIDO); END;"));
        inclui.ParamByName(QStringLiteral("P_SEQUENCIAL_PEDIDO")).SetValue(dev_.pedidoDevolvido);
        inclui.ParamByName(QStringLiteral("P_SEQUENCIAL_NOTA_SAIDA")).SetValue(dev_.notaDevolvida);
        inclui.ParamByName(QStringLiteral("P_CODIGO_MOTIVO_DEVOLUCAO")).SetValue(motivo_);
        inclui.ParamByName(QStringLiteral("P_TIPO_DEVOLUCAO")).SetValue(tipo_devolucao);
        inclui.ParamByName(QStringLiteral("P_SEQUENCIAL_PEDIDO_ABATIMENTO")).SetValue(abatimento);
        db::Param& id = inclui.ParamByName(QStringLiteral("P_ID_DEVOLUCAO_PEDIDO"));
        id.SetParamType(db::ParamType::Output);
        id.SetValue(Variant());
        inclui.ExecSQL();
        novo = inclui.ParamByName(QStringLiteral("P_ID_DEVOLUCAO_PEDIDO")).Value().AsFloat();
        if (novo <= 0)
            throw Exception(QStringLiteral("A devolução não foi registrada: o banco não devolveu o seu número."));
        if (passoDeTeste)
            passoDeTeste("devolucao");
        for (const ItemDevolvido& item : dev_.itens) {
            db::Query atualiza(QStringLiteral("Data_Base"));
            atualiza.SQL().SetText(QStringLiteral(
                "/* PRG #5123 */ BEGIN torka_ven.pkg_devolucao_pedido.atualiza_pedido(:id_devolucao_pedido, :sequencial_pedido, "
                ":codigo_motivo_devolucao, :sequencial_produto, :tipo_devolucao, :desconto, :quantidade_devolvida, "
                ":sequencial_pedido_abatimento); END;"));
            atualiza.ParamByName(QStringLiteral("id_devolucao_pedido")).SetValue(novo);
            atualiza.ParamByName(QStringLiteral("sequencial_pedido")).SetValue(dev_.pedidoDevolvido);
            atualiza.ParamByName(QStringLiteral("codigo_motivo_devolucao")).SetValue(motivo_);
            atualiza.ParamByName(QStringLiteral("sequencial_produto")).SetValue(item.sequencialProduto);
            atualiza.ParamByName(QStringLiteral("tipo_devolucao")).SetValue(tipo_devolucao);
            atualiza.ParamByName(QStringLiteral("desconto")).SetValue(item.desconto);
            atualiza.ParamByName(QStringLiteral("quantidade_devolvida")).SetValue(item.quantidade);
            atualiza.ParamByName(QStringLiteral("sequencial_pedido_abatimento")).SetValue(abatimento);
            atualiza.ExecSQL();
            if (passoDeTeste)
                passoDeTeste("item");
        }
    });
    dev_.idDevolucaoPedido = novo;
    gravado_ << QStringLiteral("a devolução %1 do pedido %2").arg(numeroAssistente(novo), numeroAssistente(dev_.pedidoDevolvido));
}

bool AssistenteDevolucao::tituloPagar()
{
    gerou_titulo = telas_.TituloPagar(dev_.empresa, dev_.clienteDevolucao, dev_.valorDevolucao);
    if (gerou_titulo == 0)
        return false;
    db::Query liga(QStringLiteral("Data_Base"));
    liga.SQL().SetText(QStringLiteral(
        "/*PRG #5123*/ insert into torka_ven.devolucao_pedido_pagar (id_devolucao_pedido_pagar, id_devolucao_pedido, "
        "sequencial_titulo_pagar) values (:id, :devolucao, :titulo)"));
    liga.ParamByName(QStringLiteral("id")).SetValue(ProximoSequencial(QStringLiteral("torka_ven.sq_devolucao_pedido_pagar")));
    liga.ParamByName(QStringLiteral("devolucao")).SetValue(dev_.idDevolucaoPedido);
    liga.ParamByName(QStringLiteral("titulo")).SetValue(gerou_titulo);
    liga.ExecSQL();
    gravado_ << QStringLiteral("o título a pagar %1").arg(numeroAssistente(gerou_titulo));
    return true;
}

void AssistenteDevolucao::AvancarPagina0()
{
    switch (dev_.tipo) {
    case kDevolucao:
    case kBonificacao:
        vaiPara(1);
        b("SpeedButton5").enabled = true;
        b("SpeedButton3").caption = kConcluir;
        b("SpeedButton3").enabled = false;
        return;
    case kRefaturamento:
        vaiPara(4);
        b("SpeedButton16").enabled = true;
        b("SpeedButton15").caption = QStringLiteral("&Avançar >");
        b("SpeedButton15").enabled = false;
        return;
    case kClassificacao:
        vaiPara(9);
        b("SpeedButton33").enabled = true;
        b("SpeedButton37").enabled = true;
        return;
    case kRetornoBonificacao: {
        const QString operacao = RetornaCampo(QStringLiteral("TORKA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("OPERACAO"),
                                              QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QString(),
                                              RetornaCampo(QStringLiteral("TORKA_VEN.PEDIDO"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                                                           QStringLiteral("SEQUENCIAL_PEDIDO"), QString(), Variant(dev_.pedidoDevolvido)))
                                     .AsString();
        if (operacao == QLatin1String("B")) {
            conclui();
            return;
        }
        vaiPara(1);
        b("SpeedButton5").enabled = true;
        b("SpeedButton3").caption = QStringLiteral("&Avançar >");
        b("SpeedButton3").enabled = false;
        return;
    }
    case kDevolucaoTituloPagar:
        if (Botao(QStringLiteral("SpeedButton2")).caption == kConcluir) {
            conclui();
            return;
        }
        if (tituloPagar()) {
            b("SpeedButton2").caption = kConcluir;
            b("SpeedButton2").enabled = true;
            b("SpeedButton1").enabled = false;
            b("SpeedButton25").enabled = false;
            b("B_GerarPedido").enabled = false;
        } else {
            b("SpeedButton2").caption = QStringLiteral("&Avançar");
            b("SpeedButton1").enabled = true;
            b("SpeedButton25").enabled = true;
            b("B_GerarPedido").enabled = true;
        }
        return;
    case kDevolucaoAbatimentoOutraVenda:
        vaiPara(5);
        b("SpeedButton11").enabled = true;
        b("SpeedButton8").caption = kConcluir;
        b("SpeedButton8").enabled = false;
        return;
    default:
        return;
    }
}

void AssistenteDevolucao::VoltarPagina0()
{
    vaiPara(dev_.tipo == kDevolucaoAbatimentoOutraVenda ? 10 : 6);
}

void AssistenteDevolucao::registraInstrucoes(int quantas)
{
    if (quantas > 0)
        gravado_ << QStringLiteral("%1 instrução(ões) de cobrança").arg(quantas);
}

void AssistenteDevolucao::Instrucao()
{
    b("SpeedButton37").enabled = false;
    AberturaInstrucoes a;
    a.devolucao = &dev_;
    a.pedido = pedidoDasInstrucoes();
    a.desabilitados = {QStringLiteral("ComboBox1"), QStringLiteral("ComboBox2"), QStringLiteral("CheckBox1"),
                       QStringLiteral("DBLookupComboBox1"), QStringLiteral("B_Pesquisa"), QStringLiteral("b_seleciona")};
    a.instrucao = InstrucaoPresetAssistente(dev_);
    if (a.instrucao > 0)
        a.descricaoInstrucao = LeInstrucaoCobranca(QString::number(a.instrucao)).descricao;
    abreTela([&] { registraInstrucoes(telas_.Instrucoes(a)); },
             [this] {
                 b("SpeedButton35").enabled = false;
                 b("SpeedButton5").enabled = false;
                 b("SpeedButton34").enabled = true;
                 b("SpeedButton3").enabled = true;
                 b("SpeedButton8").enabled = true;
             });
}

void AssistenteDevolucao::InstrucaoIntegral()
{
    AberturaInstrucoes a;
    a.devolucao = &dev_;
    a.pedido = dev_.pedidoDevolvido;
    a.desabilitados = {QStringLiteral("ComboBox1"), QStringLiteral("ComboBox2"), QStringLiteral("B_Pesquisa")};
    if (dev_.tipo == kDevolucao || dev_.tipo == kRefaturamento)
        a.instrucao = dev_.integral() ? dev_.parametros.codigoInstrucaoIntegral : dev_.parametros.codigoInstrucaoParcial;
    if (a.instrucao > 0)
        a.descricaoInstrucao = LeInstrucaoCobranca(QString::number(a.instrucao)).descricao;
    abreTela([&] { registraInstrucoes(telas_.Instrucoes(a)); },
             [this] {
                 b("SpeedButton9").enabled = false;
                 b("SpeedButton7").enabled = true;
             });
}

void AssistenteDevolucao::UltimoPagina1()
{
    if (Botao(QStringLiteral("SpeedButton3")).caption == kConcluir) {
        conclui();
        return;
    }
    vaiPara(7);
    b("SpeedButton18").enabled = false;
}

void AssistenteDevolucao::ConcluirPagina5()
{
    if (Botao(QStringLiteral("SpeedButton8")).caption == kConcluir) {
        conclui();
        return;
    }
    vaiPara(4);
    b("SpeedButton16").enabled = true;
    b("SpeedButton15").enabled = false;
}

void AssistenteDevolucao::Concluir()
{
    conclui();
}

void AssistenteDevolucao::VoltarInstrucao()
{
    if (dev_.tipo == kRefaturamento)
        vaiPara(11);
    else
        vaiPara(0);
}

void AssistenteDevolucao::AvancarPagina2()
{
    vaiPara(3);
    b("SpeedButton12").enabled = true;
    b("SpeedButton10").enabled = false;
}

void AssistenteDevolucao::VoltarPagina2()
{
    if (dev_.tipo == kRefaturamento && dev_.integral())
        vaiPara(4);
    else if (dev_.tipo == kDevolucao && dev_.integral())
        vaiPara(0);
}

void AssistenteDevolucao::VoltarPagina3()
{
    vaiPara(2);
}

void AssistenteDevolucao::BaixaTitulo()
{
    const bool integral = (dev_.tipo == kDevolucao || dev_.tipo == kRefaturamento) && dev_.integral();
    abreTela(
        [&] {
            const int baixados = telas_.Recebimento(integral, dev_.clienteRetorno);
            if (baixados > 0)
                gravado_ << QStringLiteral("a baixa de %1 título(s)").arg(baixados);
        },
        [this] {
            b("SpeedButton12").enabled = false;
            b("SpeedButton10").enabled = true;
        });
}

void AssistenteDevolucao::GerarPedido()
{
    LimpaClausulaIn(0);
    delete pedido_;
    pedido_ = new PedidoRefaturamento(dev_);
    abreTela(
        [this] {
            pedido_->NovoCabecalho();
            pedido = pedido_->cabecalho.sequencialPedido;
            telas_.DigitacaoPedido(*pedido_);
            if (pedido_->Gravado())
                gravado_ << QStringLiteral("o pedido de refaturamento %1").arg(numeroAssistente(pedido));
        },
        [this] {
            b("SpeedButton16").enabled = false;
            b("SpeedButton15").enabled = true;
        });
}

void AssistenteDevolucao::AvancarPagina4()
{
    vaiPara(8);
    b("b_ExpManual").visible =
        RetornaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).AsString().trimmed().toUpper() == QLatin1String("METODO_E");
}

void AssistenteDevolucao::VoltarPagina4()
{
    vaiPara(0);
}

void AssistenteDevolucao::ExportacaoProdutos()
{
    if (dev_.tipo == kRefaturamento && dev_.integral()) {
        if (ui::MessageDlg(QStringLiteral("Deseja exportar todas as caixas do pedido origem (") + numeroAssistente(dev_.pedidoDevolvido) +
                               QStringLiteral(") para o pedido destino (") + numeroAssistente(pedido) + QStringLiteral(") gerado?"),
                           ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
            return;
        telas_.ExportacaoProdutosExpedidos(dev_.pedidoDevolvido, pedido, true);
        return;
    }
    telas_.ExportacaoProdutosExpedidos(dev_.pedidoDevolvido, pedido, false);
}

void AssistenteDevolucao::ExportacaoManual()
{
    telas_.ExportacaoManual();
}

void AssistenteDevolucao::AvancarPagina8()
{
    if (dev_.tipo == kRefaturamento) {
        vaiPara(11);
        b("SpeedButton44").enabled = true;
        b("SpeedButton43").enabled = true;
        b("SpeedButton42").enabled = true;
    } else if (dev_.tipo == kDevolucao && dev_.integral()) {
        vaiPara(2);
        b("SpeedButton9").enabled = true;
        b("SpeedButton7").enabled = false;
    } else if (dev_.tipo == kDevolucaoTituloPagar) {
        vaiPara(1);
        b("SpeedButton5").enabled = true;
        b("SpeedButton3").caption = kConcluir;
        b("SpeedButton3").enabled = false;
    }
}

void AssistenteDevolucao::VoltarPagina8()
{
    vaiPara(4);
    b("SpeedButton16").enabled = false;
    b("SpeedButton15").enabled = true;
}

void AssistenteDevolucao::AvancarPagina11(int escolha)
{
    if (Botao(QStringLiteral("SpeedButton42")).caption == kConcluir) {
        conclui();
        dev_.assistenteAtivo = 0;
        return;
    }
    if (escolha == 0) {
        vaiPara(1);
        b("SpeedButton5").enabled = true;
        b("SpeedButton3").caption = kConcluir;
        b("SpeedButton3").enabled = false;
        return;
    }
    if (tituloPagar()) {
        b("SpeedButton42").caption = kConcluir;
        b("SpeedButton42").enabled = true;
        b("SpeedButton43").enabled = false;
        b("SpeedButton44").enabled = true;
    } else {
        b("SpeedButton42").enabled = true;
        b("SpeedButton43").enabled = true;
        b("SpeedButton44").enabled = true;
    }
}

void AssistenteDevolucao::VoltarPagina11()
{
    vaiPara(8);
}

void AssistenteDevolucao::TituloReceber()
{
    titulo_devolucao = true;
    telas_.TituloReceber();
    b("SpeedButton18").enabled = true;
}

void AssistenteDevolucao::VoltarPagina7()
{
    vaiPara(1);
    b("SpeedButton5").enabled = true;
    b("SpeedButton3").enabled = false;
}

void AssistenteDevolucao::TituloPagarPagina9()
{
    b("SpeedButton33").enabled = false;
    if (tituloPagar()) {
        b("SpeedButton35").enabled = false;
        b("SpeedButton34").enabled = true;
        b("SpeedButton25").enabled = false;
        b("B_GerarPedido").enabled = false;
    } else {
        b("SpeedButton34").enabled = true;
        b("SpeedButton35").enabled = true;
        b("SpeedButton25").enabled = true;
        b("B_GerarPedido").enabled = true;
    }
}

QString AssistenteDevolucao::PerguntaCancelamento() const
{
    if (gravado_.isEmpty())
        return QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ");
    QString texto = QStringLiteral("O cancelamento não desfaz o que já foi gravado:");
    for (const QString& linha : gravado_)
        texto += QStringLiteral("\n- ") + linha;
    texto += QStringLiteral("\nOs itens serão retirados da devolução. Deseja Continuar o Cancelamento? ");
    return texto;
}

void AssistenteDevolucao::Cancelar()
{
    // Page 6 comes before anything is recorded, unless the user came back to it.
    if ((pagina_ != 6 || !gravado_.isEmpty()) &&
        ui::MessageDlg(PerguntaCancelamento(), ui::MsgDlgType::Warning, ui::mbYesNo) != ui::mrYes)
        return;
    while (!dev_.itens.empty() && dev_.retiraItem) {
        const size_t antes = dev_.itens.size();
        dev_.retiraItem();
        if (dev_.itens.size() >= antes)
            break;  // the screen kept the item: stop rather than loop
    }
    dev_.devolucaoConcluida = false;
    fechado_ = true;
}

} // namespace torka::receivables::returns
