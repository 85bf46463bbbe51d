#include "finance/treasury/modalities/RegrasModalidade.h"

#include "finance/treasury/modalities/RegrasPix.h"
#include "finance/treasury/modalities/DocumentoFavorecido.h"

#include "core/U_Rotinas.h"
#include "platform/values/Format.h"

#include <algorithm>

namespace torka::modalidades {

namespace {
const QString kModalidade = QStringLiteral("MODALIDADE_PAGAMENTO");
const QString kBanco = QStringLiteral("CODIGO_BANCO_MODALIDADE");
const QString kBancoFornecedor = QStringLiteral("CODIGO_BANCO_FORNECEDOR");

const std::vector<RegraFavorecidoBanco> kFavorecido = {
    {237, {}, -1},
    {399, {}, 22},
    {1, {11, 16, 17, 18, 21, 22, 23, 24}, -1},
    {275, {16, 17, 18, 22, 23, 24, 25, 26, 27}, -1},
    {409, {5, 6, 7}, -1},
    {341, {16, 17, 18, 19, 22, 25, 27, 28}, -1},
};

// The value as the screen shows it ("0.00"), which rounds at the cent.
QString ComoMostrado(double v) { return FormatFloat(QStringLiteral("0.00"), v); }
double LidoComoMostrado(double v) { return ComoMostrado(v).replace(u',', u'.').toDouble(); }

bool Em(const QString& valor, std::initializer_list<const char*> lista)
{
    return std::any_of(lista.begin(), lista.end(), [&](const char* c) { return valor == QLatin1String(c); });
}

// A date that is missing, blank or the zero date.
bool DataVazia(const LinhaModalidade& l, const QString& nome)
{
    const Variant v = l.Valor(nome);
    return l.Vazio(nome) || (v.isNumeric() && v.AsFloat() == 0);
}

Resultado CamposBoletoObrigatorios(const LinhaModalidade& l)
{
    if (l.Vazio(QStringLiteral("CODIGO_BARRA_BOLETO")))
        return Erro(QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."));
    if (DataVazia(l, QStringLiteral("DATA_VENCIMENTO_BOLETO")))
        return Erro(QStringLiteral("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."));
    if (DataVazia(l, QStringLiteral("DATA_PAGAMENTO_BOLETO")))
        return Erro(QStringLiteral("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."));
    return std::nullopt;
}

void CodigoBancoDoBoleto(LinhaModalidade& l)
{
    if (l.Vazio(QStringLiteral("CODIGO_BANCO")))
        l.Define(QStringLiteral("CODIGO_BANCO"), l.Valor(kBanco));
}
} // namespace

const std::vector<RegraFavorecidoBanco>& RegrasFavorecido() { return kFavorecido; }

Resultado ValidaCPFCNPJFavorecido(const LinhaModalidade& linha, bool validarCnpjCpf)
{
    if (!validarCnpjCpf)
        return std::nullopt;
    if (linha.Vazio(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")) && linha.Vazio(QStringLiteral("CNPJ_CPF_FAVORECIDO")))
        return std::nullopt;
    const QString documento = linha.Texto(QStringLiteral("CNPJ_CPF_FAVORECIDO")).trimmed();
    if (linha.Texto(QStringLiteral("TIPO_PESSOA_FAVORECIDO")).trimmed() == QLatin1String("J")) {
        if (documento.isEmpty() || !ValidaCnpjFavorecido(documento))
            return Erro(QStringLiteral("CNPJ do Favorecido inválido !"));
    } else if (documento.isEmpty() || !ValidaCpf(documento)) {
        return Erro(QStringLiteral("CPF do Favorecido inválido !"));
    }
    return std::nullopt;
}

Resultado RegrasPostagem(LinhaModalidade& l, const ContextoPostagem& c)
{
    const int banco = static_cast<int>(l.Numero(kBanco));
    const QString modalidade = l.Texto(kModalidade).trimmed();
    const int modalidadeNumero = modalidade.toInt();

    // 1. the paying bank's rules
    for (const RegraFavorecidoBanco& regra : kFavorecido) {
        if (regra.banco != banco)
            continue;
        if (banco == 237) {
            if (modalidade == codigo::PixChave)
                if (Resultado r = RegrasPix45(l, FormaPix::Bradesco))
                    return r;
            if (modalidade == codigo::PixQrCode)
                if (Resultado r = RegrasPix47(l, FormaPix::Bradesco))
                    return r;
        }
        const bool isento = std::find(regra.modalidadesIsentas.begin(), regra.modalidadesIsentas.end(), modalidadeNumero)
                                != regra.modalidadesIsentas.end()
                            || (regra.finalidadeIsenta >= 0
                                && static_cast<int>(l.Numero(QStringLiteral("FINALIDADE_DOC"))) == regra.finalidadeIsenta);
        if (!isento)
            if (Resultado r = ValidaCPFCNPJFavorecido(l, c.validarCnpjCpf))
                return r;
        if (banco == 341) {
            if (modalidade == codigo::PixChave)
                if (Resultado r = RegrasPix45(l, FormaPix::Itau))
                    return r;
            if (modalidade == codigo::PixQrCode)
                if (Resultado r = RegrasPix47(l, FormaPix::Itau))
                    return r;
        }
        break;
    }

    // 4. the total against the title
    const double t0 = c.valorTotal - c.valorBaixado;
    const double valor = l.Numero(QStringLiteral("VALOR"));
    const double total = c.inserindo ? t0 + valor : t0 - c.valorAnterior + valor;
    const auto centavos = c.aCentavos ? c.aCentavos : [](double v) { return v; };
    if (centavos(c.tituloValorLiquido) < centavos(total))
        return Advertencia(QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"), FocoRecusa::ValorBradesco);

    // 5. the boleto value against the title
    const double documento = l.Numero(QStringLiteral("VALOR_DOCUMENTO"));
    if (static_cast<int>(l.Numero(kBancoFornecedor)) != 33 && LidoComoMostrado(documento) > 0) {
        const QString mostrado = ComoMostrado(documento);
        if (mostrado != ComoMostrado(c.tituloValor) && mostrado != ComoMostrado(c.tituloValorAberto)
            && mostrado != ComoMostrado(c.tituloValorAtualizado))
            return Advertencia(QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha "
                                              "digitável do Boleto. Verifique!"),
                               FocoRecusa::ModalidadeBradesco);
    }

    // 6. the Bradesco account of a boleto of another bank
    if (static_cast<int>(l.Numero(kBancoFornecedor)) == 237 && modalidade == codigo::BoletoOutrosBancos) {
        const QString conta = l.Texto(QStringLiteral("CONTA_CORRENTE_FORNECEDOR")).trimmed();
        if (conta.contains(u'.') || conta.contains(u'-'))
            return Advertencia(QStringLiteral("Atenção! A Conta Corrente informada(") + conta
                               + QStringLiteral(") possui caracteres especiais. Verifique o cadastro de Entidades!"));
        l.Define(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"),
                 Variant(CalculaDigito7(l.Texto(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR")).trimmed())));
        l.Define(QStringLiteral("DIGITO_CONTA_FORNECEDOR"), Variant(CalculaDigito7(conta)));
    }

    // 7. the paying bank
    if (l.Vazio(kBanco))
        return Erro(QStringLiteral("É necessário informar o Banco! "));

    // 8. same or different bank
    const int bancoFornecedor = static_cast<int>(l.Numero(kBancoFornecedor));
    if (banco == 399 && Em(modalidade, {"01", "02", "05", "07", "34", "30"}) && bancoFornecedor != banco)
        return Advertencia(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"));
    if (banco == 399 && Em(modalidade, {"03", "31"}) && bancoFornecedor == banco)
        return Advertencia(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"));
    if (banco == 409 && Em(modalidade, {"02", "03", "04"}) && bancoFornecedor != 409)
        return Advertencia(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco "
                                          "409-Unibanco!."));

    // 9. Santander keeps a bar code only for bar-code and boleto payments
    if (banco == 33 && !Em(modalidade, {"11", "30", "31"}))
        l.Limpa(QStringLiteral("CODIGO_BARRA_BOLETO"));

    // 10. Bradesco CNAB 240
    if (banco == 237 && c.leiautePagfor.trimmed() == QLatin1String("CNAB 240")) {
        CodigoBancoDoBoleto(l);
        if (modalidade == codigo::CodigoBarras)
            if (Resultado r = CamposBoletoObrigatorios(l))
                return r;
    }

    // 11. Sicoob
    if (banco == 756) {
        if (Resultado r = ValidaCPFCNPJFavorecido(l, c.validarCnpjCpf))
            return r;
        CodigoBancoDoBoleto(l);
        if (modalidade == codigo::CodigoBarras)
            if (Resultado r = CamposBoletoObrigatorios(l))
                return r;
        if (modalidade != QLatin1String("16")) {
            l.Limpa(QStringLiteral("NUMERO_REFERENCIA_TRIBUTO"));
            l.Limpa(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
            l.Limpa(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
            l.Limpa(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"));
        }
    }
    return std::nullopt;
}

} // namespace torka::modalidades
