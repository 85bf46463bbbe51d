#include "finance/receivables/returns/InstrucoesCobranca.h"

#include "core/U_TORKA.h"
#include "finance/receivables/TituloReceberRegistro.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/values/Format.h"

#include <algorithm>
#include <cmath>

namespace torka::receivables::returns {

namespace {

db::Database& bancoDasInstrucoesCobranca()
{
    db::Database* d = db::Database::Find(QStringLiteral("Data_Base"));
    if (!d)
        throw Exception(QStringLiteral("Data_Base não está conectado."));
    return *d;
}

QString aspasInstrucao(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

// Plain decimal text of a value, as the complement of a return instruction is written.
QString decimalDaInstrucao(double v) { return QString::number(v, 'f', 2); }

} // namespace

InstrucaoCobranca LeInstrucaoCobranca(const QString& codigo)
{
    InstrucaoCobranca r;
    const QString c = codigo.trimmed();
    bool ok = false;
    const double numero = c.toDouble(&ok);
    if (c.isEmpty() || !ok)
        return r;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "SELECT ID_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, GERA_REMESSA, COMPLEMENTO, "
        "TORKA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(ID_INSTRUCAO_COBRANCA) PERMISSAO "
        "FROM TORKA_FIN.INSTRUCAO_COBRANCA WHERE ID_INSTRUCAO_COBRANCA = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO")).SetValue(numero);
    q.Open();
    if (q.IsEmpty())
        return r;
    r.existe = true;
    r.codigo = numero;
    r.descricao = q.FieldValues(QStringLiteral("DESCRICAO")).AsString();
    r.campoModificacao = q.FieldValues(QStringLiteral("CAMPO_MODIFICACAO")).AsString().trimmed().toUpper();
    r.tipoComplemento = q.FieldValues(QStringLiteral("TIPO_COMPLEMENTO")).AsString().trimmed().toUpper();
    r.geraRemessa = q.FieldValues(QStringLiteral("GERA_REMESSA")).AsInteger();
    r.complemento = q.FieldValues(QStringLiteral("COMPLEMENTO")).AsInteger();
    r.permissao = q.FieldValues(QStringLiteral("PERMISSAO")).AsInteger();
    return r;
}

InstrucaoCobranca ConfereInstrucaoCobranca(const QString& codigo)
{
    InstrucaoCobranca r = LeInstrucaoCobranca(codigo);
    if (!r.existe)
        throw ETituloRecusado(QStringLiteral("Instrução cobrança inválida !"), ui::MsgDlgType::Error);
    if (r.permissao == 0)
        throw ETituloRecusado(QStringLiteral("Operação não permitida! Usuário: ") + aspasInstrucao(RetornaUsuario()) +
                                  QStringLiteral(", não tem permissão na instrução de cobrança: ") +
                                  aspasInstrucao(r.descricao) + QStringLiteral(".  Por favor, verifique"),
                              ui::MsgDlgType::Information);
    return r;
}

QString ConfereComplemento(const QString& tipoComplemento, const QString& complemento)
{
    const QString tipo = tipoComplemento.trimmed().toUpper();
    if (tipo == QLatin1String("N")) {
        bool ok = false;
        double v = 0;
        try {
            v = StrToFloat(complemento);
            ok = true;
        } catch (const std::exception&) {
        }
        if (!ok || v < 0)
            return QStringLiteral("Não são permitidos valores negativos!");
    } else if (tipo == QLatin1String("D")) {
        try {
            StrToDate(complemento);
        } catch (const std::exception&) {
            return QStringLiteral("Data inválida. Por favor, verifique!");
        }
    }
    return QString();
}

double Truncar(double valor)
{
    const double inteiro = std::floor(valor);
    const double fracao = valor - inteiro;
    const double a = fracao * 100 + 0.0001;
    const double centavos = std::trunc(a);
    const double terceira = std::floor((a - std::floor(a)) * 10);
    double r = inteiro + centavos / 100;
    if (terceira >= 5)
        r += 0.01;
    return std::round(r * 100) / 100;
}

void ContaCorrente::carregaDados(double sequencial)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "SELECT CC.NUMERO_CONTA, CC.NOME_CONTA, CC.CODIGO_BANCO, B.NOME NOME_BANCO, A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA "
        "FROM TORKA_FIN.CONTA_CORRENTE CC JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = CC.CODIGO_BANCO "
        "LEFT JOIN TORKA_FIN.AGENCIA A ON A.CODIGO_BANCO = CC.CODIGO_BANCO AND A.CODIGO_AGENCIA = CC.CODIGO_AGENCIA "
        "WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :SEQ"));
    q.ParamByName(QStringLiteral("SEQ")).SetValue(sequencial);
    q.Open();
    if (q.IsEmpty()) {
        limpaDados();
        return;
    }
    sequencialContaCorrente = sequencial;
    numeroConta = q.FieldValues(QStringLiteral("NUMERO_CONTA")).AsFloat();
    descricaoConta = q.FieldValues(QStringLiteral("NOME_CONTA")).AsString();
    codigoBanco = q.FieldValues(QStringLiteral("CODIGO_BANCO")).AsFloat();
    nomeBanco = q.FieldValues(QStringLiteral("NOME_BANCO")).AsString();
    codigoAgencia = q.FieldValues(QStringLiteral("CODIGO_AGENCIA")).AsString();
    nomeAgencia = q.FieldValues(QStringLiteral("NOME_AGENCIA")).AsString();
}

void ContaCorrente::limpaDados()
{
    *this = ContaCorrente();
}

QString ComplementoNaTela(const LinhaInstrucao& l)
{
    if (l.temComplementoNumerico &&
        std::abs(StrToFloatDef(l.complemento, l.complementoNumerico + 1) - l.complementoNumerico) < 0.005)
        return FormatNumber(NumberKind::Amount, l.complementoNumerico);
    return l.complemento;
}

QString ListaInstrucoes::TextoTotal() const
{
    return FormatNumber(NumberKind::Amount, valorTotal_);
}

double ListaInstrucoes::ValorDevolucao(const TituloInstrucao& titulo) const
{
    if (!devolucao_)
        return 0;
    const DevolucaoMercadoria& d = *devolucao_;
    const TotaisDevolucao& t = d.totais;
    if (d.composicao.trimmed().toUpper() == QLatin1String("O"))
        return Truncar(t.descontoSobrepreco);
    if (d.agrupado()) {
        // Never beyond what the title has left: not its rebated value, nor what was received.
        const double resto = titulo.abatimento + t.totalDesconto > titulo.valor ? titulo.valor - titulo.abatimento : t.totalDesconto;
        return std::min(resto, titulo.valorAberto);
    }
    if (d.integral() || d.tipo == kBonificacao || d.tipo == kClassificacao) {
        const double soma = t.totalDesconto2 + t.totalValorIcmsSt;
        return titulo.valorAberto >= soma ? soma : titulo.valorAberto;
    }
    return t.totalGeral;
}

LinhaInstrucao ListaInstrucoes::NovaLinha(const TituloInstrucao& titulo, const InstrucaoCobranca& instrucao,
                                          const QDate& hoje, double especie, double contaCorrente) const
{
    LinhaInstrucao l;
    l.titulo = titulo.titulo;
    l.numeroTitulo = titulo.numero;
    l.numeroTituloBanco = titulo.numeroBanco;
    l.vencimento = titulo.vencimento;
    l.valor = titulo.valor;
    l.favorecido = titulo.favorecido.left(40);
    l.codigoInstrucao = instrucao.codigo;
    l.descricaoInstrucao = instrucao.descricao.left(40);
    l.data = hoje;
    l.especie = especie;
    l.contaCorrente = contaCorrente;
    // Without a complement, or of kind "V" (value written by the screen), the text is ".".
    l.complemento = QStringLiteral(".");
    if (devolucao_) {
        l.complementoNumerico = ValorDevolucao(titulo);
        l.temComplementoNumerico = true;
        l.complemento = decimalDaInstrucao(l.complementoNumerico);
    }
    if (instrucao.alteraEspecie() && especie > 0) {
        l.complemento = QString::number(static_cast<long long>(especie));
        l.observacao = QStringLiteral(".");
    }
    return l;
}

void ListaInstrucoes::Adiciona(const LinhaInstrucao& linha)
{
    linhas_.push_back(linha);
    valorTotal_ += linha.valor;
}

void ListaInstrucoes::Remove(size_t index)
{
    if (index >= linhas_.size())
        return;
    valorTotal_ -= linhas_[index].valor;
    linhas_.erase(linhas_.begin() + static_cast<std::ptrdiff_t>(index));
    if (linhas_.empty())
        valorTotal_ = 0;
}

void ListaInstrucoes::Limpa()
{
    linhas_.clear();
    valorTotal_ = 0;
}

void ListaInstrucoes::atualizaMultaMora(const LinhaInstrucao& linha)
{
    db::Query esp(QStringLiteral("Data_Base"));
    esp.SQL().SetText(QStringLiteral("SELECT TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA FROM TORKA_FIN.ESPECIE_COBRANCA "
                                     "WHERE ID_ESPECIE_COBRANCA = :ESPECIE"));
    esp.ParamByName(QStringLiteral("ESPECIE")).SetValue(linha.especie);
    esp.Open();
    if (esp.IsEmpty())
        return;
    db::Query tit(QStringLiteral("Data_Base"));
    tit.SQL().SetText(QStringLiteral("SELECT ORIGEM, CODIGO_BANCO, VALOR FROM TORKA_FIN.TITULO_RECEBER "
                                     "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO AND DATA_BAIXA IS NULL"));
    tit.ParamByName(QStringLiteral("TITULO")).SetValue(linha.titulo);
    tit.Open();
    if (tit.IsEmpty())
        return;
    if (tit.FieldValues(QStringLiteral("ORIGEM")).AsString() != QLatin1String("D") ||
        esp.FieldValues(QStringLiteral("TIPO")).AsString() != QLatin1String("CO") ||
        tit.FieldValues(QStringLiteral("CODIGO_BANCO")).AsFloat() == esp.FieldValues(QStringLiteral("CODIGO_BANCO")).AsFloat())
        return;
    const auto metodo = [](const char* coluna) {
        try {
            return RetornaConfiguracao(QString::fromLatin1(coluna)).AsString().trimmed().toUpper();
        } catch (const std::exception&) {
            return QString();
        }
    };
    const double valor = tit.FieldValues(QStringLiteral("VALOR")).AsFloat();
    const double mora = esp.FieldValues(QStringLiteral("PERCENTUAL_MORA_DIARIA")).AsFloat();
    const double multa = esp.FieldValues(QStringLiteral("MULTA")).AsFloat();
    const double moraDiaria = metodo("CALCULO_MORA") == QLatin1String("METODO_C") ? mora : valor * mora / 100;
    const double multaTitulo = metodo("CALCULO_MULTA") == QLatin1String("METODO_C") ? valor * multa / 100 : multa;
    db::Query upd(QStringLiteral("Data_Base"));
    upd.SQL().SetText(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET MULTA = :MULTA, MORA_DIARIA = :MORA "
                                     "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    upd.ParamByName(QStringLiteral("MULTA")).SetValue(multaTitulo);
    upd.ParamByName(QStringLiteral("MORA")).SetValue(moraDiaria);
    upd.ParamByName(QStringLiteral("TITULO")).SetValue(linha.titulo);
    upd.ExecSQL();
}

std::vector<double> ListaInstrucoes::Confirma()
{
    std::vector<double> chaves;
    db::Database& banco = bancoDasInstrucoesCobranca();
    const bool padrao = devolucao_ == nullptr;
    if (padrao && !banco.InTransaction())
        banco.StartTransaction();
    try {
        for (const LinhaInstrucao& l : linhas_) {
            const double chave = ProximoSequencial(QStringLiteral("torka_fin.sq_instrucao_titulo"));
            db::Query ins(QStringLiteral("Data_Base"));
            ins.SQL().SetText(QStringLiteral(
                "INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, ID_INSTRUCAO_COBRANCA, "
                "SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, COMPLEMENTO_NUMERICO, OBSERVACAO, "
                "SEQ_CONTA_CORRENTE, DATA_CRIACAO, USUARIO_CRIACAO) VALUES (:CHAVE, :CODIGO, :TITULO, :DATA, UID, "
                ":COMPLEMENTO, :NUMERO, :OBSERVACAO, :CONTA, SYSDATE, USER)"));
            ins.ParamByName(QStringLiteral("CHAVE")).SetValue(chave);
            ins.ParamByName(QStringLiteral("CODIGO")).SetValue(l.codigoInstrucao);
            ins.ParamByName(QStringLiteral("TITULO")).SetValue(l.titulo);
            ins.ParamByName(QStringLiteral("DATA")).SetValue(DateTime::fromQDate(l.data));
            ins.ParamByName(QStringLiteral("COMPLEMENTO")).SetValue(l.complemento);
            ins.ParamByName(QStringLiteral("NUMERO")).SetValue(l.temComplementoNumerico ? Variant(l.complementoNumerico) : Variant());
            ins.ParamByName(QStringLiteral("OBSERVACAO")).SetValue(l.observacao.left(1024));
            ins.ParamByName(QStringLiteral("CONTA")).SetValue(l.contaCorrente > 0 ? Variant(l.contaCorrente) : Variant());
            ins.ExecSQL();
            chaves.push_back(chave);
            if (!padrao) {
                criadas_.push_back(chave);
                db::Query rel(QStringLiteral("Data_Base"));
                rel.SQL().SetText(QStringLiteral(
                    " begin \ntorka_ven.pkg_devolucao_pedido.relaciona_instrucao(:id_devolucao_pedido, :sequencial_instrucao_receber);\n end; "));
                rel.ParamByName(QStringLiteral("id_devolucao_pedido")).SetValue(devolucao_->idDevolucaoPedido);
                rel.ParamByName(QStringLiteral("sequencial_instrucao_receber")).SetValue(chave);
                rel.ExecSQL();
                InsereClausulaIn(5, Variant(l.titulo));
            } else if (l.especie > 0) {
                atualizaMultaMora(l);
            }
        }
        if (padrao)
            banco.Commit();
    } catch (...) {
        if (padrao && banco.InTransaction())
            banco.Rollback();
        // Return mode keeps what was written: those rows leave the list, so confirming again
        // writes only the rest.
        if (!padrao) {
            for (size_t i = 0; i < chaves.size() && !linhas_.empty(); ++i) {
                valorTotal_ -= linhas_.front().valor;
                linhas_.erase(linhas_.begin());
            }
        }
        throw;
    }
    Limpa();
    return chaves;
}

QString ListaInstrucoes::PerguntaFechamento() const
{
    if (!devolucao_)
        return QString();
    const DevolucaoMercadoria& d = *devolucao_;
    if (d.agrupado() || !(d.tipo == kDevolucao || d.tipo == kRefaturamento) || !d.integral() ||
        d.composicao.trimmed().toUpper() == QLatin1String("O"))
        return QString();
    if (criadas_.empty() && d.idDevolucaoPedido <= 0)
        return QString();
    // The integral instructions this return gave, summed as numbers.
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(IT.COMPLEMENTO_NUMERICO), 0) FROM TORKA_FIN.INSTRUCAO_TITULO IT "
        "JOIN TORKA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO DI ON DI.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER "
        "WHERE DI.ID_DEVOLUCAO_PEDIDO = :ID AND IT.ID_INSTRUCAO_COBRANCA = :CODIGO"));
    q.ParamByName(QStringLiteral("ID")).SetValue(d.idDevolucaoPedido);
    q.ParamByName(QStringLiteral("CODIGO")).SetValue(d.parametros.codigoInstrucaoIntegral);
    q.Open();
    const double soma = q.Fields(0).AsFloat();
    if (std::round(soma * 100) == std::round(d.totais.totalDesconto * 100))
        return QString();
    const QString mascara = QStringLiteral("###,###,##0.00");
    return QStringLiteral("Valor da Instrução (R$ ") + FormatFloat(mascara, soma) +
           QStringLiteral(") não confere com o Valor Total da Devolução (R$ ") + FormatFloat(mascara, d.totais.totalDesconto) +
           QStringLiteral("). Deseja Continuar!");
}

void ListaInstrucoes::DesfazInstrucoesDaDevolucao()
{
    for (double chave : criadas_) {
        db::Query del(QStringLiteral("Data_Base"));
        del.SQL().SetText(QStringLiteral("DELETE FROM TORKA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :CHAVE"));
        del.ParamByName(QStringLiteral("CHAVE")).SetValue(chave);
        del.ExecSQL();
        db::Query it(QStringLiteral("Data_Base"));
        it.SQL().SetText(QStringLiteral("DELETE FROM TORKA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :CHAVE"));
        it.ParamByName(QStringLiteral("CHAVE")).SetValue(chave);
        it.ExecSQL();
    }
    criadas_.clear();
}

double InstrucaoPresetAssistente(const DevolucaoMercadoria& d)
{
    const ParametrosDevolucao& p = d.parametros;
    const bool devRef = d.tipo == kDevolucao || d.tipo == kRefaturamento;
    if ((d.tipo == kDevolucao && d.quebraPeso) || d.tipo == kClassificacao)
        return p.classificacaoSemEnvio;
    if (devRef && !d.integral())
        return p.codigoInstrucaoParcial;
    if (devRef && d.integral())
        return p.codigoInstrucaoIntegral;
    if (d.tipo == kBonificacao || d.tipo == kRetornoBonificacao)
        return p.codigoBonificacao;
    if (d.tipo == kDevolucaoAbatimentoOutraVenda)
        return p.devolucaoOutraVendaSemEnvio;
    return 0;
}

double InstrucaoPorEspecie(const DevolucaoMercadoria& d, bool eletronica)
{
    const ParametrosDevolucao& p = d.parametros;
    const bool devRef = d.tipo == kDevolucao || d.tipo == kRefaturamento;
    double r = 0;
    if ((d.tipo == kDevolucao && d.quebraPeso) || d.tipo == kClassificacao)
        r = eletronica ? p.classificacaoComEnvio : p.classificacaoSemEnvio;
    else if (devRef && d.integral())
        r = eletronica ? p.codigoInstrucaoIntegral : p.instrucaoIntegralDeposito;
    else if (devRef)
        r = eletronica ? p.codigoInstrucaoParcial : p.instrucaoParcialDeposito;
    if (d.tipo == kDevolucaoAbatimentoOutraVenda)
        r = eletronica ? p.devolucaoOutraVendaComEnvio : p.devolucaoOutraVendaSemEnvio;
    return r;
}

QString Predicado(const QString& operador, const QString& texto, QString& valor)
{
    const QString v = texto.trimmed();
    if (operador == QLatin1String("Contendo")) {
        valor = QLatin1Char('%') + v + QLatin1Char('%');
        return QStringLiteral(" LIKE :WORD_SEARCH");
    }
    if (operador == QLatin1String("Iniciado")) {
        valor = v + QLatin1Char('%');
        return QStringLiteral(" LIKE :WORD_SEARCH");
    }
    if (operador == QLatin1String("Finalizado")) {
        valor = QLatin1Char('%') + v;
        return QStringLiteral(" LIKE :WORD_SEARCH");
    }
    static const char* const comparacoes[] = {"=", "<", "<=", ">", ">=", "<>"};
    for (const char* c : comparacoes)
        if (operador == QLatin1String(c)) {
            valor = v;
            return QStringLiteral(" ") + operador + QStringLiteral(" :WORD_SEARCH");
        }
    valor = v;
    return QStringLiteral(" = :WORD_SEARCH");
}

} // namespace torka::receivables::returns
