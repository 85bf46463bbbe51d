<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>AbaHistoricoPagamento</name>
    <message>
        <source>Im&amp;prime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Liquidação</source>
        <translation>Liquidación</translation>
    </message>
    <message>
        <source>Estorno</source>
        <translation>Anulación</translation>
    </message>
    <message>
        <source>Moeda Nacional</source>
        <translation>Moneda Nacional</translation>
    </message>
    <message>
        <source>Moeda Estrangeira</source>
        <translation>Moneda Extranjera</translation>
    </message>
    <message>
        <source>Cotação</source>
        <translation>Cotización</translation>
    </message>
</context>
<context>
    <name>AbaLocaisEntrega</name>
    <message>
        <source>Adiciona</source>
        <translation>Agrega</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Excluye</translation>
    </message>
</context>
<context>
    <name>TCF_DetailGrid7</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
</context>
<context>
    <name>TDetail_Form</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Grava e insere um novo registro</source>
        <translation>Graba e inserta un nuevo registro</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cierra la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_Acompanhamento_Titulo_Receber</name>
    <message>
        <source>Próximo Acompanhamento em</source>
        <translation>Próximo Seguimiento el</translation>
    </message>
</context>
<context>
    <name>TF_AprovacaoTituloPagar</name>
    <message>
        <source>Aprovação Financeiro</source>
        <translation>Aprobación Financiera</translation>
    </message>
    <message>
        <source>Filtros</source>
        <translation>Filtros</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Pendentes</source>
        <translation>Pendientes</translation>
    </message>
    <message>
        <source>Vistados</source>
        <translation>Visados</translation>
    </message>
    <message>
        <source>Aprovados</source>
        <translation>Aprobados</translation>
    </message>
    <message>
        <source>Não Aprovados</source>
        <translation>No Aprobados</translation>
    </message>
    <message>
        <source>em</source>
        <translation>en</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>&amp;Vistar</source>
        <translation>&amp;Visar</translation>
    </message>
    <message>
        <source>&amp;Aprovar</source>
        <translation>&amp;Aprobar</translation>
    </message>
    <message>
        <source>Não A&amp;provar</source>
        <translation>&amp;No Aprobar</translation>
    </message>
    <message>
        <source>&amp;Redirecionar</source>
        <translation>&amp;Redireccionar</translation>
    </message>
    <message>
        <source>Situação Bloqueios:</source>
        <translation>Situación de Bloqueos:</translation>
    </message>
    <message>
        <source>Aberto</source>
        <translation>Abierto</translation>
    </message>
    <message>
        <source>Fechado</source>
        <translation>Cerrado</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Distribuição Financeira do Título</source>
        <translation>Distribución Financiera del Título</translation>
    </message>
    <message>
        <source>Usuário Redirecionado</source>
        <translation>Usuario Redireccionado</translation>
    </message>
</context>
<context>
    <name>TF_AprovacaoTituloPagarDetalhe</name>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Nota Fiscal</source>
        <translation>Nota Fiscal</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Instruções</source>
        <translation>Instrucciones</translation>
    </message>
    <message>
        <source>Itens Devolvidos</source>
        <translation>Ítems Devueltos</translation>
    </message>
    <message>
        <source>Total Desconto</source>
        <translation>Total Descuento</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta Corriente</translation>
    </message>
    <message>
        <source>Total Valor Base</source>
        <translation>Total Valor Base</translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation>Comisión</translation>
    </message>
    <message>
        <source>Extorno Comissão</source>
        <translation>Reversión de Comisión</translation>
    </message>
</context>
<context>
    <name>TF_AprovacaoTituloPagarOcorrencia</name>
    <message>
        <source>Histórico Cancelamento de Visto e Aprovação</source>
        <translation>Historial de Cancelación de Visto y Aprobación</translation>
    </message>
</context>
<context>
    <name>TF_AprovacaoTituloPagarTitulosConvertido</name>
    <message>
        <source>Aprovação Financeiro - Títulos Origem</source>
        <translation>Aprobación Financiera - Títulos de Origen</translation>
    </message>
</context>
<context>
    <name>TF_Aprovar_Compra_Detalhe_Novo_Item</name>
    <message>
        <source>Detalhes do Item</source>
        <translation>Detalles del Ítem</translation>
    </message>
    <message>
        <source>Mateiral</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unitario</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
</context>
<context>
    <name>TF_Aprovar_Compra_Detalhes_Novo</name>
    <message>
        <source>Aprovação de Compra</source>
        <translation>Aprobación de Compra</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source> Ordens de Compra </source>
        <translation> Órdenes de Compra </translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>SubTotal</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <source>Frete</source>
        <translation>Flete</translation>
    </message>
    <message>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <source>Descontos</source>
        <translation>Descuentos</translation>
    </message>
    <message>
        <source>Acréscimos</source>
        <translation>Recargos</translation>
    </message>
    <message>
        <source>Aprovações</source>
        <translation>Aprobaciones</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justificación</translation>
    </message>
    <message>
        <source>&amp;Aprovar</source>
        <translation>&amp;Aprobar</translation>
    </message>
    <message>
        <source>Aprova compra</source>
        <translation>Aprueba la compra</translation>
    </message>
    <message>
        <source>&amp;Não Aprovar</source>
        <translation>&amp;No Aprobar</translation>
    </message>
    <message>
        <source>Não aprova compra</source>
        <translation>No aprueba la compra</translation>
    </message>
    <message>
        <source>Itens</source>
        <translation>Ítems</translation>
    </message>
    <message>
        <source>Exibir &amp;Cotação</source>
        <translation>&amp;Mostrar Cotización</translation>
    </message>
    <message>
        <source>Exibe cotação</source>
        <translation>Muestra la cotización</translation>
    </message>
    <message>
        <source>Não Aprovar</source>
        <translation>No Aprobar</translation>
    </message>
    <message>
        <source>Não aprova o item</source>
        <translation>No aprueba el ítem</translation>
    </message>
    <message>
        <source>A&amp;provar</source>
        <translation>&amp;Aprobar</translation>
    </message>
    <message>
        <source>Aprova o item</source>
        <translation>Aprueba el ítem</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Altera a quantidade do item</source>
        <translation>Cambia la cantidad del ítem</translation>
    </message>
    <message>
        <source>Aprovado</source>
        <translation>Aprobado</translation>
    </message>
    <message>
        <source>Não Aprovado</source>
        <translation>No Aprobado</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
</context>
<context>
    <name>TF_Aprovar_Compra_Detalhes_Pagamento</name>
    <message>
        <source>Formas Pagamento</source>
        <translation>Formas de Pago</translation>
    </message>
</context>
<context>
    <name>TF_Aprovar_Compra_Legenda</name>
    <message>
        <source>Legenda</source>
        <translation>Leyenda</translation>
    </message>
    <message>
        <source>Ordem de Compra</source>
        <translation>Orden de Compra</translation>
    </message>
    <message>
        <source>Aguardando Aprovação</source>
        <translation>Esperando Aprobación</translation>
    </message>
    <message>
        <source>Em Aprovação</source>
        <translation>En Aprobación</translation>
    </message>
    <message>
        <source>Em Aprovação com Itens Não Aprovado</source>
        <translation>En Aprobación con Ítems No Aprobados</translation>
    </message>
    <message>
        <source>Não Aprovado</source>
        <translation>No Aprobado</translation>
    </message>
    <message>
        <source>Itens da Compra</source>
        <translation>Ítems de la Compra</translation>
    </message>
    <message>
        <source>Aprovado</source>
        <translation>Aprobado</translation>
    </message>
</context>
<context>
    <name>TF_Arquivo_Cobranca</name>
    <message>
        <source>Arquivos de Cobrança</source>
        <translation>Archivos de Cobranza</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Remessa de cobrança</source>
        <translation>Remesa de cobranza</translation>
    </message>
    <message>
        <source>Retorno de cobrança</source>
        <translation>Retorno de cobranza</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Leiaute</source>
        <translation>Diseño</translation>
    </message>
    <message>
        <source>Títulos cadastrados</source>
        <translation>Títulos registrados</translation>
    </message>
    <message>
        <source>&amp;Escolher...</source>
        <translation>&amp;Elegir...</translation>
    </message>
    <message>
        <source>Títulos (JSON)</source>
        <translation>Títulos (JSON)</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pasta da remessa</source>
        <translation>Carpeta de la remesa</translation>
    </message>
    <message>
        <source>Número do arquivo</source>
        <translation>Número del archivo</translation>
    </message>
    <message>
        <source>Data do arquivo</source>
        <translation>Fecha del archivo</translation>
    </message>
    <message>
        <source>Remessa de teste</source>
        <translation>Remesa de prueba</translation>
    </message>
    <message>
        <source>Arquivo de retorno</source>
        <translation>Archivo de retorno</translation>
    </message>
    <message>
        <source>&amp;Executar</source>
        <translation>&amp;Ejecutar</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_Banco</name>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
</context>
<context>
    <name>TF_Banco_Detalhe</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Home Page</source>
        <translation>Página Web</translation>
    </message>
    <message>
        <source>Banco Correspondente</source>
        <translation>Banco Corresponsal</translation>
    </message>
    <message>
        <source>Pagamento Eletrônico</source>
        <translation>Pago Electrónico</translation>
    </message>
    <message>
        <source>Gera Remessa</source>
        <translation>Genera Remesa</translation>
    </message>
    <message>
        <source>Processa Retorno</source>
        <translation>Procesa Retorno</translation>
    </message>
    <message>
        <source>Leiaute</source>
        <translation>Diseño</translation>
    </message>
    <message>
        <source>Codigo ISPB</source>
        <translation>Código ISPB</translation>
    </message>
    <message>
        <source>Versão Layout Arquivo</source>
        <translation>Versión del Diseño del Archivo</translation>
    </message>
    <message>
        <source>Densidade Gravação Remessa</source>
        <translation>Densidad de Grabación de la Remesa</translation>
    </message>
    <message>
        <source>Número Inícial Remessa</source>
        <translation>Número Inicial de Remesa</translation>
    </message>
    <message>
        <source>Cheque</source>
        <translation>Cheque</translation>
    </message>
    <message>
        <source>Pague por este cheque</source>
        <translation>Pague por este cheque</translation>
    </message>
    <message>
        <source>Nominal a</source>
        <translation>Nominal a</translation>
    </message>
    <message>
        <source>Assinatura</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>&amp;R$ 1.234,78</source>
        <translation>&amp;R$ 1.234,78</translation>
    </message>
    <message>
        <source>Um mil, duzentos e trinta e quatro reais</source>
        <translation>Mil doscientos treinta y cuatro reales</translation>
    </message>
    <message>
        <source>e setenta e oito centavos ***************************************</source>
        <translation>y setenta y ocho centavos ***************************************</translation>
    </message>
    <message>
        <source>No&amp;me da Empresa</source>
        <translation>&amp;Nombre de la Empresa</translation>
    </message>
    <message>
        <source>C&amp;idade, Dia de Mês </source>
        <translation>&amp;Ciudad, Día de Mes </translation>
    </message>
    <message>
        <source>&amp;Ano</source>
        <translation>&amp;Año</translation>
    </message>
    <message>
        <source>&amp;Vencimento</source>
        <translation>&amp;Vencimiento</translation>
    </message>
    <message>
        <source>Quantidade Cheques</source>
        <translation>Cantidad de Cheques</translation>
    </message>
    <message>
        <source>Quantidade Linhas</source>
        <translation>Cantidad de Líneas</translation>
    </message>
    <message>
        <source>Largura</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Digito Impressora</source>
        <translation>Dígito Impresora</translation>
    </message>
    <message>
        <source>Tipos de Códigos de Barra</source>
        <translation>Tipos de Códigos de Barras</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Agrega</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Excluye</translation>
    </message>
    <message>
        <source>&amp;Copia</source>
        <translation>&amp;Copia</translation>
    </message>
    <message>
        <source>Código de Barra Padrão</source>
        <translation>Código de Barras Estándar</translation>
    </message>
    <message>
        <source>Extrato Bancário</source>
        <translation>Extracto Bancario</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>Produtos Financeiros</source>
        <translation>Productos Financieros</translation>
    </message>
</context>
<context>
    <name>TF_Banco_Detalhe_Extrato_Bancario</name>
    <message>
        <source>Forma Busca</source>
        <translation>Forma de Búsqueda</translation>
    </message>
    <message>
        <source>Texto Exato</source>
        <translation>Texto Exacto</translation>
    </message>
    <message>
        <source>Texto Iniciado Por</source>
        <translation>Texto que Empieza Por</translation>
    </message>
    <message>
        <source>Histórico Correspondente</source>
        <translation>Historial Corresponsal</translation>
    </message>
    <message>
        <source>Histórico Crédito</source>
        <translation>Historial Crédito</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Histórico Débito</source>
        <translation>Historial Débito</translation>
    </message>
    <message>
        <source>Atualiza Extrato</source>
        <translation>Actualiza Extracto</translation>
    </message>
</context>
<context>
    <name>TF_Boleto_Pdf</name>
    <message>
        <source>Boleto em PDF</source>
        <translation>Boleto en PDF</translation>
    </message>
    <message>
        <source>Título (JSON)</source>
        <translation>Título (JSON)</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Títulos cadastrados</source>
        <translation>Títulos registrados</translation>
    </message>
    <message>
        <source>&amp;Escolher...</source>
        <translation>&amp;Elegir...</translation>
    </message>
    <message>
        <source>Arquivo PDF</source>
        <translation>Archivo PDF</translation>
    </message>
    <message>
        <source>Código de barras</source>
        <translation>Código de barras</translation>
    </message>
    <message>
        <source>Linha digitável</source>
        <translation>Línea digitable</translation>
    </message>
    <message>
        <source>&amp;Gerar Boleto</source>
        <translation>&amp;Generar Boleto</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_CEP</name>
    <message>
        <source>Pesquisa CEP</source>
        <translation>Búsqueda de CEP</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>Município</source>
        <translation>Municipio</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>Barrio</translation>
    </message>
    <message>
        <source>Limitar ao máximo</source>
        <translation>Limitar al máximo</translation>
    </message>
    <message>
        <source>Resultados</source>
        <translation>Resultados</translation>
    </message>
</context>
<context>
    <name>TF_CepCadastro</name>
    <message>
        <source>Cep</source>
        <translation>CEP</translation>
    </message>
</context>
<context>
    <name>TF_CepCadastroDetalhe</name>
    <message>
        <source>Cep</source>
        <translation>CEP</translation>
    </message>
    <message>
        <source>Logradouro</source>
        <translation>Calle</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
</context>
<context>
    <name>TF_Config_Boleto</name>
    <message>
        <source>Ordem</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Posição</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Tamanho</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source> Tipo </source>
        <translation> Tipo </translation>
    </message>
    <message>
        <source>Código Barra</source>
        <translation>Código de Barras</translation>
    </message>
    <message>
        <source>Linha Digitável</source>
        <translation>Línea Digitable</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form</name>
    <message>
        <source>&amp;Legenda</source>
        <translation>&amp;Leyenda</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibe gráfico</source>
        <translation>Muestra gráfico</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibe detalhes</source>
        <translation>Muestra detalles</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprime os dados</source>
        <translation>Imprime los datos</translation>
    </message>
</context>
<context>
    <name>TF_ConsultaPreCadastroEntidade</name>
    <message>
        <source>Consulta Pré Cadastro de Clientes</source>
        <translation>Consulta de Pre Registros de Clientes</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
</context>
<context>
    <name>TF_Consultar_Eventos_NFe</name>
    <message>
        <source>Consultar Eventos NF-e</source>
        <translation>Consultar Eventos NF-e</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Chave de Acesso</source>
        <translation>Clave de Acceso</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Feito por</source>
        <translation>Hecho por</translation>
    </message>
    <message>
        <source> Eventos vinculados à NF-e  </source>
        <translation> Eventos vinculados a la NF-e  </translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
</context>
<context>
    <name>TF_Copia_Config_Boleto</name>
    <message>
        <source>Banco Origem</source>
        <translation>Banco Origen</translation>
    </message>
    <message>
        <source>Tipo CodBar</source>
        <translation>Tipo de Código de Barras</translation>
    </message>
    <message>
        <source>Banco Destino</source>
        <translation>Banco Destino</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
</context>
<context>
    <name>TF_Cotacao_Novo</name>
    <message>
        <source>Cotação</source>
        <translation>Cotización</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
</context>
<context>
    <name>TF_Detalhe_Aprovacao_Titulo_Pagar</name>
    <message>
        <source>Detalhe</source>
        <translation>Detalle</translation>
    </message>
    <message>
        <source>Criação</source>
        <translation>Creación</translation>
    </message>
    <message>
        <source>Visto</source>
        <translation>Visto</translation>
    </message>
    <message>
        <source>Aprovação</source>
        <translation>Aprobación</translation>
    </message>
</context>
<context>
    <name>TF_Detalhe_Banco_Cheque</name>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Coluna</source>
        <translation>Columna</translation>
    </message>
</context>
<context>
    <name>TF_DevolucaoDigitacaoPedido</name>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pesquisa (F3)</source>
        <translation>Búsqueda (F3)</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Data Entrega</source>
        <translation>Fecha de Entrega</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Tabela Preço</source>
        <translation>Tabla de Precios</translation>
    </message>
    <message>
        <source>Condição Pagamento</source>
        <translation>Condición de Pago</translation>
    </message>
    <message>
        <source>Espécie Pagamento</source>
        <translation>Especie de Pago</translation>
    </message>
    <message>
        <source>Região de Venda</source>
        <translation>Región de Venta</translation>
    </message>
    <message>
        <source>Equipe de Venda</source>
        <translation>Equipo de Venta</translation>
    </message>
    <message>
        <source>Seção</source>
        <translation>Sección</translation>
    </message>
    <message>
        <source>&amp;Observações</source>
        <translation>&amp;Observaciones</translation>
    </message>
    <message>
        <source> Obs. Romaneio </source>
        <translation> Obs. Romaneo </translation>
    </message>
    <message>
        <source>Descontos</source>
        <translation>Descuentos</translation>
    </message>
    <message>
        <source>Desconto Promocional</source>
        <translation>Descuento Promocional</translation>
    </message>
    <message>
        <source>Desconto Especial</source>
        <translation>Descuento Especial</translation>
    </message>
    <message>
        <source>Desconto Financeiro</source>
        <translation>Descuento Financiero</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Composição</source>
        <translation>&amp;Composición</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Situação do Cliente</source>
        <translation>Situación del Cliente</translation>
    </message>
    <message>
        <source>Limite Crédito</source>
        <translation>Límite de Crédito</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <source>Limite p/ Pedido</source>
        <translation>Límite por Pedido</translation>
    </message>
    <message>
        <source>Pedidos Pendentes</source>
        <translation>Pedidos Pendientes</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
</context>
<context>
    <name>TF_DevolucaoExportacaoProdutosManual</name>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pesquisa (F3)</source>
        <translation>Búsqueda (F3)</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
</context>
<context>
    <name>TF_DevolucaoMercadoria</name>
    <message>
        <source>Devolução de Mercadoria</source>
        <translation>Devolución de Mercadería</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>&amp;Carregar</source>
        <translation>&amp;Cargar</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Nota</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Devolução</source>
        <translation>Devolución</translation>
    </message>
    <message>
        <source>Refaturamento</source>
        <translation>Refacturación</translation>
    </message>
    <message>
        <source>Instruções</source>
        <translation>Instrucciones</translation>
    </message>
    <message>
        <source>Bonificação</source>
        <translation>Bonificación</translation>
    </message>
    <message>
        <source>Retorno de Bonificação</source>
        <translation>Retorno de Bonificación</translation>
    </message>
    <message>
        <source>Devolução Rejeitada</source>
        <translation>Devolución Rechazada</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Ordenación</translation>
    </message>
    <message>
        <source>Devolução com Título a Pagar</source>
        <translation>Devolución con Título a Pagar</translation>
    </message>
    <message>
        <source>Devolução com Abatimento Outra Venda</source>
        <translation>Devolución con Rebaja en Otra Venta</translation>
    </message>
    <message>
        <source>Parcial</source>
        <translation>Parcial</translation>
    </message>
    <message>
        <source>Integral</source>
        <translation>Integral</translation>
    </message>
    <message>
        <source>Quebra de Peso</source>
        <translation>Merma de Peso</translation>
    </message>
    <message>
        <source>Valor devolvido</source>
        <translation>Valor devuelto</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>&amp;Retirar Item</source>
        <translation>&amp;Retirar Ítem</translation>
    </message>
    <message>
        <source>&amp;Assistente</source>
        <translation>&amp;Asistente</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_DevolucaoMercadoriaAssistente</name>
    <message>
        <source>Clique no Botão Atualiza Pedido Devolvido para atualizar</source>
        <translation>Haga clic en el botón Actualiza Pedido Devuelto para actualizar</translation>
    </message>
    <message>
        <source>os Valores de Desconto e quantidade devolvida no </source>
        <translation>los valores de descuento y la cantidad devuelta en el </translation>
    </message>
    <message>
        <source>Pedido que está sendo devolvido.</source>
        <translation>Pedido que se está devolviendo.</translation>
    </message>
    <message>
        <source>Clique em Avançar  para continuar, e Cancelar para encerrar.</source>
        <translation>Haga clic en Avanzar para continuar, y en Cancelar para terminar.</translation>
    </message>
    <message>
        <source>&amp;Atualiza Pedido Devolvido</source>
        <translation>&amp;Actualiza Pedido Devuelto</translation>
    </message>
    <message>
        <source>&lt; &amp;Voltar</source>
        <translation>&lt; &amp;Volver</translation>
    </message>
    <message>
        <source>&amp;Avançar &gt;</source>
        <translation>&amp;Avanzar &gt;</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Clique no Botão Instrução para realizar o a Concessão de </source>
        <translation>Haga clic en el botón Instrucción para conceder la </translation>
    </message>
    <message>
        <source>Abatimento.</source>
        <translation>Rebaja.</translation>
    </message>
    <message>
        <source>&amp;Instrução</source>
        <translation>&amp;Instrucción</translation>
    </message>
    <message>
        <source>&amp;Concluir</source>
        <translation>&amp;Concluir</translation>
    </message>
    <message>
        <source>Clique no Botão Instrução para realizar o a Devolução </source>
        <translation>Haga clic en el botón Instrucción para realizar la devolución </translation>
    </message>
    <message>
        <source>Integral.</source>
        <translation>Integral.</translation>
    </message>
    <message>
        <source>Clique no Botão Baixa Título para efetuar a Baixa do(s) </source>
        <translation>Haga clic en el botón Baja Título para dar de baja el(los) </translation>
    </message>
    <message>
        <source>Título(s).</source>
        <translation>Título(s).</translation>
    </message>
    <message>
        <source>&amp;Baixa Título</source>
        <translation>&amp;Baja Título</translation>
    </message>
    <message>
        <source>Clique no Botão Gerar Pedido para Gerar um Novo Pedido</source>
        <translation>Haga clic en el botón Generar Pedido para generar un nuevo pedido</translation>
    </message>
    <message>
        <source>para os produtos devolvidos.</source>
        <translation>para los productos devueltos.</translation>
    </message>
    <message>
        <source>&amp;Gerar Pedido</source>
        <translation>&amp;Generar Pedido</translation>
    </message>
    <message>
        <source>Clique no Botão Instrução para realizar a Instrução desejada.</source>
        <translation>Haga clic en el botón Instrucción para realizar la instrucción deseada.</translation>
    </message>
    <message>
        <source>Informe o motivo da Devolução:</source>
        <translation>Informe el motivo de la Devolución:</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Motivos</source>
        <translation>Motivos</translation>
    </message>
    <message>
        <source>&amp;Avançar&gt;</source>
        <translation>&amp;Avanzar&gt;</translation>
    </message>
    <message>
        <source>Clique no botão abaixo para lançar o Título a Receber:</source>
        <translation>Haga clic en el botón de abajo para registrar el Título a Cobrar:</translation>
    </message>
    <message>
        <source>&amp;Título a Receber</source>
        <translation>&amp;Título a Cobrar</translation>
    </message>
    <message>
        <source>Se desejar tranportar os Produtos Expedidos do Pedido</source>
        <translation>Si desea trasladar los Productos Expedidos del Pedido</translation>
    </message>
    <message>
        <source>Devolvido para o Pedido a ser Refaturado, clique no</source>
        <translation>Devuelto para el Pedido a Refacturar, haga clic en el</translation>
    </message>
    <message>
        <source>botão abaixo.</source>
        <translation>botón de abajo.</translation>
    </message>
    <message>
        <source>Exportação dos Produtos Expedidos</source>
        <translation>Exportación de los Productos Expedidos</translation>
    </message>
    <message>
        <source>Exportação dos Produtos - Manual</source>
        <translation>Exportación de los Productos - Manual</translation>
    </message>
    <message>
        <source>Clique no Botão Instrução para realizar a Concessão de </source>
        <translation>Haga clic en el botón Instrucción para conceder la </translation>
    </message>
    <message>
        <source>Abatimento, ou no Botão Titulo Pagar para fazer um </source>
        <translation>Rebaja, o en el botón Título a Pagar para hacer un </translation>
    </message>
    <message>
        <source>lançamento no valor do desconto.</source>
        <translation>asiento por el valor del descuento.</translation>
    </message>
    <message>
        <source>&amp;Título Pagar</source>
        <translation>&amp;Título a Pagar</translation>
    </message>
    <message>
        <source>Informe o Pedido de Venda para Abatimento:</source>
        <translation>Informe el Pedido de Venta para la Rebaja:</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Instrução</source>
        <translation>Instrucción</translation>
    </message>
    <message>
        <source>Título a Pagar</source>
        <translation>Título a Pagar</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2</name>
    <message>
        <source>Entidade</source>
        <translation>Entidad</translation>
    </message>
    <message>
        <source>Assessor Pecuário</source>
        <translation>Asesor Ganadero</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Funcionário</source>
        <translation>Empleado</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Transportadora</translation>
    </message>
    <message>
        <source>Cooperado</source>
        <translation>Cooperativista</translation>
    </message>
    <message>
        <source>Terceiro</source>
        <translation>Tercero</translation>
    </message>
    <message>
        <source>Todas</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Ativas</source>
        <translation>Activas</translation>
    </message>
    <message>
        <source>Inativas</source>
        <translation>Inactivas</translation>
    </message>
    <message>
        <source>Pesquisa</source>
        <translation>Búsqueda</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Minúsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edita</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>&amp;Pré Cadastros</source>
        <translation>&amp;Pre Registros</translation>
    </message>
    <message>
        <source>Consulta os Pré Cadastros Pendentes</source>
        <translation>Consulta los Pre Registros Pendientes</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_AssessorPecuario</name>
    <message>
        <source>Entidade Assessor Pecuário</source>
        <translation>Entidad Asesor Ganadero</translation>
    </message>
    <message>
        <source>Assessor Pecuário</source>
        <translation>Asesor Ganadero</translation>
    </message>
    <message>
        <source>Tipo Comissão</source>
        <translation>Tipo de Comisión</translation>
    </message>
    <message>
        <source>Tipo Fechamento</source>
        <translation>Tipo de Cierre</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Cliente</name>
    <message>
        <source>Entidade Cliente</source>
        <translation>Entidad Cliente</translation>
    </message>
    <message>
        <source>Dados pessoais</source>
        <translation>Datos personales</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Inscrição Estadual</source>
        <translation>Inscripción Estatal</translation>
    </message>
    <message>
        <source>Inscrição Municipal</source>
        <translation>Inscripción Municipal</translation>
    </message>
    <message>
        <source>CNPJ Matriz</source>
        <translation>CNPJ Matriz</translation>
    </message>
    <message>
        <source>Suframa</source>
        <translation>Suframa</translation>
    </message>
    <message>
        <source>Região de Venda</source>
        <translation>Región de Venta</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Setor de Entrega</source>
        <translation>Sector de Entrega</translation>
    </message>
    <message>
        <source>Janela de Entrega</source>
        <translation>Ventana de Entrega</translation>
    </message>
    <message>
        <source>Tipo Cadastro</source>
        <translation>Tipo de Registro</translation>
    </message>
    <message>
        <source>Contato</source>
        <translation>Contacto</translation>
    </message>
    <message>
        <source>Órgão Público</source>
        <translation>Organismo Público</translation>
    </message>
    <message>
        <source>Endereços</source>
        <translation>Direcciones</translation>
    </message>
    <message>
        <source>CEP</source>
        <translation>Código Postal</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>Barrio</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Preferências</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Número Tabela</source>
        <translation>Número de Tabla</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Horário Recebimento</source>
        <translation>Horario de Recepción</translation>
    </message>
    <message>
        <source>Modalidade Frete</source>
        <translation>Modalidad Flete</translation>
    </message>
    <message>
        <source>Cobrar Frete Venda</source>
        <translation>Cobrar Flete en la Venta</translation>
    </message>
    <message>
        <source>Consumidor Final</source>
        <translation>Consumidor Final</translation>
    </message>
    <message>
        <source>Ignorar consulta da SEFAZ</source>
        <translation>Ignorar consulta de la SEFAZ</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_ClienteCateg</name>
    <message>
        <source>Categorias do Cliente</source>
        <translation>Categorías del Cliente</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Categoria Padrão</source>
        <translation>Categoría Predeterminada</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Cliente_Agente</name>
    <message>
        <source>Detalhes Agente</source>
        <translation>Detalles del Agente</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Rota</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Sequencia Visita</source>
        <translation>Secuencia de Visita</translation>
    </message>
    <message>
        <source>Média Compra</source>
        <translation>Promedio de Compra</translation>
    </message>
    <message>
        <source>Limite Pedido</source>
        <translation>Límite de Pedido</translation>
    </message>
    <message>
        <source>Periodicidade</source>
        <translation>Periodicidad</translation>
    </message>
    <message>
        <source>Dia Semana</source>
        <translation>Día de la Semana</translation>
    </message>
    <message>
        <source>Dia do Mês</source>
        <translation>Día del Mes</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Cliente_CND</name>
    <message>
        <source>Certidão de Negatividade de Débitos</source>
        <translation>Certificado Negativo de Deudas</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Protocolo</source>
        <translation>Protocolo</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Validez</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia</name>
    <message>
        <source>Detalhes Ocorrência</source>
        <translation>Detalles de la Ocurrencia</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Tipo Ocorrência</source>
        <translation>Tipo de Ocurrencia</translation>
    </message>
    <message>
        <source>Serasa</source>
        <translation>Serasa</translation>
    </message>
    <message>
        <source>SCI</source>
        <translation>SCI</translation>
    </message>
    <message>
        <source>SPC</source>
        <translation>SPC</translation>
    </message>
    <message>
        <source>Sefaz</source>
        <translation>Sefaz</translation>
    </message>
    <message>
        <source>SCPC Boa Vista</source>
        <translation>SCPC Boa Vista</translation>
    </message>
    <message>
        <source>Outras</source>
        <translation>Otras</translation>
    </message>
    <message>
        <source>Motivo Ocorrência</source>
        <translation>Motivo de la Ocurrencia</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>Archivo</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Cliente_Itens_Instrucao_Cobranca</name>
    <message>
        <source>Itens das Instruções de Cobrança</source>
        <translation>Ítems de las Instrucciones de Cobranza</translation>
    </message>
    <message>
        <source>Instrução</source>
        <translation>Instrucción</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complemento</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Cliente_Local_Entrega</name>
    <message>
        <source>CEP</source>
        <translation>Código Postal</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Endereço/Número</source>
        <translation>Dirección/Número</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>Barrio</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>Telefone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Inscrição Estadual</source>
        <translation>Inscripción Estatal</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Número Matrícula</source>
        <translation>Número de Matrícula</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitud</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitud</translation>
    </message>
    <message>
        <source>Ponto de Referência</source>
        <translation>Punto de Referencia</translation>
    </message>
    <message>
        <source>Itinerário / Observações</source>
        <translation>Itinerario / Observaciones</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Cliente_Solicitacao_Credito</name>
    <message>
        <source>Data Solicitação</source>
        <translation>Fecha de Solicitud</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Simulador</source>
        <translation>Simulador</translation>
    </message>
    <message>
        <source>St Solicitada</source>
        <translation>Sit. Solicitada</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Detalhe</name>
    <message>
        <source>Entidade Detalhe</source>
        <translation>Entidad Detalle</translation>
    </message>
    <message>
        <source>Forma Jurídica</source>
        <translation>Forma Jurídica</translation>
    </message>
    <message>
        <source>Pessoa Jurídica</source>
        <translation>Persona Jurídica</translation>
    </message>
    <message>
        <source>Pessoa Física</source>
        <translation>Persona Física</translation>
    </message>
    <message>
        <source>Exterior</source>
        <translation>Exterior</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Inscrição Estadual</source>
        <translation>Inscripción Estatal</translation>
    </message>
    <message>
        <source>RG</source>
        <translation>Documento de Identidad</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Fantasia</source>
        <translation>Nombre Comercial</translation>
    </message>
    <message>
        <source>CEP</source>
        <translation>Código Postal</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>Barrio</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>Telefone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>FAX</source>
        <translation>FAX</translation>
    </message>
    <message>
        <source>Celular</source>
        <translation>Celular</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Tipos da Entidade</source>
        <translation>Tipos de la Entidad</translation>
    </message>
    <message>
        <source>Assessor Pecuário</source>
        <translation>Asesor Ganadero</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Cooperado</source>
        <translation>Cooperativista</translation>
    </message>
    <message>
        <source>Funcionário</source>
        <translation>Empleado</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Transportadora</translation>
    </message>
    <message>
        <source>Terceiro</source>
        <translation>Tercero</translation>
    </message>
    <message>
        <source>&amp;Detalhe</source>
        <translation>&amp;Detalle</translation>
    </message>
    <message>
        <source>Abre o cadastro do tipo escolhido</source>
        <translation>Abre el registro del tipo elegido</translation>
    </message>
    <message>
        <source>&amp;Excluir</source>
        <translation>&amp;Excluir</translation>
    </message>
    <message>
        <source>Exclui o tipo escolhido da entidade</source>
        <translation>Excluye el tipo elegido de la entidad</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Consulta SEFAZ</source>
        <translation>Consulta SEFAZ</translation>
    </message>
    <message>
        <source>Obter dados na SEFAZ e atualizar</source>
        <translation>Obtener datos en la SEFAZ y actualizar</translation>
    </message>
    <message>
        <source>ENTIDADE INATIVADA</source>
        <translation>ENTIDAD INACTIVADA</translation>
    </message>
    <message>
        <source>&amp;Histórico</source>
        <translation>&amp;Historial</translation>
    </message>
    <message>
        <source>Histórico de alterações</source>
        <translation>Historial de cambios</translation>
    </message>
    <message>
        <source>&amp;Inativar</source>
        <translation>&amp;Inactivar</translation>
    </message>
    <message>
        <source>Ativar/Inativar Entidade</source>
        <translation>Activar/Inactivar Entidad</translation>
    </message>
    <message>
        <source>&amp;Telefones</source>
        <translation>&amp;Teléfonos</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>E&amp;xclui</source>
        <translation>&amp;Excluye</translation>
    </message>
    <message>
        <source>E&amp;mail</source>
        <translation>&amp;Email</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Fornecedor</name>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Entidade</source>
        <translation>Entidad</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Nombre Comercial</translation>
    </message>
    <message>
        <source>CPF / CNPJ</source>
        <translation>CPF / CNPJ</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>Código Fornecedor</source>
        <translation>Código Proveedor</translation>
    </message>
    <message>
        <source>Vendedor</source>
        <translation>Vendedor</translation>
    </message>
    <message>
        <source>Fone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Forma de Pagamento</source>
        <translation>Forma de pago</translation>
    </message>
    <message>
        <source>Depósito</source>
        <translation>Depósito</translation>
    </message>
    <message>
        <source>Boleto Bancário</source>
        <translation>Boleto bancario</translation>
    </message>
    <message>
        <source>PIX</source>
        <translation>PIX</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Digito</source>
        <translation>Dígito</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Tipo Chave Pix</source>
        <translation>Tipo de clave Pix</translation>
    </message>
    <message>
        <source>Telefone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>CPF/CNPJ</source>
        <translation>CPF/CNPJ</translation>
    </message>
    <message>
        <source>Chave Aleatória</source>
        <translation>Clave aleatoria</translation>
    </message>
    <message>
        <source>Dados Bancários</source>
        <translation>Datos bancarios</translation>
    </message>
    <message>
        <source>Chave Pix</source>
        <translation>Clave Pix</translation>
    </message>
    <message>
        <source>Dados Financeiros</source>
        <translation>Datos financieros</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Fornecedor_ContasBancarias</name>
    <message>
        <source>Dados Financeiros</source>
        <translation>Datos financieros</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta Corriente</translation>
    </message>
    <message>
        <source>Conta Poupança</source>
        <translation>Cuenta de ahorro</translation>
    </message>
    <message>
        <source>PIX</source>
        <translation>PIX</translation>
    </message>
    <message>
        <source>Ativa</source>
        <translation>Activa</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Dígito</source>
        <translation>Dígito</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Terceiro(Favorecido)</source>
        <translation>Tercero (beneficiario)</translation>
    </message>
    <message>
        <source>Favorecido</source>
        <translation>Beneficiario</translation>
    </message>
    <message>
        <source>Razão</source>
        <translation>Razón social</translation>
    </message>
    <message>
        <source>Tipo Favorecido</source>
        <translation>Tipo de beneficiario</translation>
    </message>
    <message>
        <source>Pessoa Jurídica</source>
        <translation>Persona Jurídica</translation>
    </message>
    <message>
        <source>Pessoa Física</source>
        <translation>Persona Física</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Tipo Chave Pix</source>
        <translation>Tipo de clave Pix</translation>
    </message>
    <message>
        <source>Telefone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>CPF/CNPJ</source>
        <translation>CPF/CNPJ</translation>
    </message>
    <message>
        <source>Chave Aleatória</source>
        <translation>Clave aleatoria</translation>
    </message>
    <message>
        <source>Dados Bancários</source>
        <translation>Datos bancarios</translation>
    </message>
    <message>
        <source>Chave Pix</source>
        <translation>Clave Pix</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Funcionario</name>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Número Registro</source>
        <translation>Número de Registro</translation>
    </message>
    <message>
        <source>Referência Numérica</source>
        <translation>Referencia Numérica</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Função</source>
        <translation>Función</translation>
    </message>
    <message>
        <source>Documentos</source>
        <translation>Documentos</translation>
    </message>
    <message>
        <source>Órgão Emissor</source>
        <translation>Órgano Emisor</translation>
    </message>
    <message>
        <source>CNH</source>
        <translation>Licencia de Conducir</translation>
    </message>
    <message>
        <source>Pis/Pasep</source>
        <translation>PIS/PASEP</translation>
    </message>
    <message>
        <source>Código Seguro</source>
        <translation>Código del Seguro</translation>
    </message>
    <message>
        <source>Permissões</source>
        <translation>Permisos</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Representante</name>
    <message>
        <source>Agente</source>
        <translation>Agente</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Representante_Adiciona_Cliente</name>
    <message>
        <source>Adiciona Cliente</source>
        <translation>Agrega Cliente</translation>
    </message>
    <message>
        <source>Região de Venda</source>
        <translation>Región de Venta</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Setor de Entrega</source>
        <translation>Sector de Entrega</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Representante_Detalhe</name>
    <message>
        <source>Detalhes Linha Entidade Representante</source>
        <translation>Detalles de la Línea del Representante</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Transportadora</name>
    <message>
        <source>Detalhes Transportadora</source>
        <translation>Detalles Transportadora</translation>
    </message>
    <message>
        <source>Entidade</source>
        <translation>Entidad</translation>
    </message>
    <message>
        <source>Placa Veículo / UF</source>
        <translation>Placa Vehículo / UF</translation>
    </message>
    <message>
        <source>Capacidade Carga</source>
        <translation>Capacidad de Carga</translation>
    </message>
    <message>
        <source>Gerente</source>
        <translation>Gerente</translation>
    </message>
    <message>
        <source>Frete Compra</source>
        <translation>Flete Compra</translation>
    </message>
    <message>
        <source>Método Cálculo</source>
        <translation>Método de Cálculo</translation>
    </message>
    <message>
        <source>Gerar CTRC no Fechamento do Frete</source>
        <translation>Generar CTRC en el Cierre del Flete</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Categoria Entrada</source>
        <translation>Categoría de Entrada</translation>
    </message>
    <message>
        <source>Natureza Dentro Estado</source>
        <translation>Naturaleza Dentro del Estado</translation>
    </message>
    <message>
        <source>Natureza Fora Estado</source>
        <translation>Naturaleza Fuera del Estado</translation>
    </message>
    <message>
        <source>Rateio Valores do Frete sobre Compras</source>
        <translation>Prorrateo de Valores del Flete sobre Compras</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>Frete Venda</source>
        <translation>Flete Venta</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Aceita Observação de Subcontrato</source>
        <translation>Acepta Observación de Subcontrato</translation>
    </message>
    <message>
        <source>Descontar Taxa de Monitoramento</source>
        <translation>Descontar Tasa de Monitoreo</translation>
    </message>
    <message>
        <source>Taxa de Monitoramento a Descontar</source>
        <translation>Tasa de Monitoreo a Descontar</translation>
    </message>
    <message>
        <source>Forma de Desconto</source>
        <translation>Forma de Descuento</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Romaneo</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Comestíveis</source>
        <translation>Comestibles</translation>
    </message>
    <message>
        <source>Não Comestíveis</source>
        <translation>No Comestibles</translation>
    </message>
    <message>
        <source>Enviar email para Transportadora</source>
        <translation>Enviar e-mail a la Transportadora</translation>
    </message>
    <message>
        <source>Auto Texto</source>
        <translation>Texto Automático</translation>
    </message>
    <message>
        <source>Subcontratado</source>
        <translation>Subcontratado</translation>
    </message>
    <message>
        <source>Tipo Subcontratação</source>
        <translation>Tipo de Subcontratación</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta Corriente</translation>
    </message>
    <message>
        <source>Carta Frete</source>
        <translation>Carta Flete</translation>
    </message>
    <message>
        <source>CIOT Manual</source>
        <translation>CIOT Manual</translation>
    </message>
    <message>
        <source>CIOT Automático</source>
        <translation>CIOT Automático</translation>
    </message>
    <message>
        <source>Empresa Local</source>
        <translation>Empresa Local</translation>
    </message>
    <message>
        <source>Espécie Título</source>
        <translation>Especie de Título</translation>
    </message>
    <message>
        <source>A&amp;diciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>M&amp;odifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>E&amp;xclui</source>
        <translation>&amp;Excluye</translation>
    </message>
    <message>
        <source>Cartão</source>
        <translation>Tarjeta</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Número Controle</source>
        <translation>Número de Control</translation>
    </message>
    <message>
        <source>Portador Nome</source>
        <translation>Nombre del Portador</translation>
    </message>
    <message>
        <source>CPF</source>
        <translation>CPF</translation>
    </message>
    <message>
        <source>RG</source>
        <translation>Documento de Identidad</translation>
    </message>
    <message>
        <source>Data Nacimento</source>
        <translation>Fecha de Nacimiento</translation>
    </message>
    <message>
        <source>Reside desde</source>
        <translation>Reside desde</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Consultar</source>
        <translation>Consultar</translation>
    </message>
    <message>
        <source>Incluir Cartão</source>
        <translation>Incluir Tarjeta</translation>
    </message>
    <message>
        <source>Conhecimento de Transporte</source>
        <translation>Conocimiento de Transporte</translation>
    </message>
    <message>
        <source>Gerar Conhecimento de Transporte</source>
        <translation>Generar Conocimiento de Transporte</translation>
    </message>
    <message>
        <source>Série Específica para CTe's com  início de prestação fora do estado</source>
        <translation>Serie Específica para CTe con inicio de prestación fuera del estado</translation>
    </message>
    <message>
        <source>Série Fora do Estado</source>
        <translation>Serie Fuera del Estado</translation>
    </message>
    <message>
        <source>Situação Tributária</source>
        <translation>Situación Tributaria</translation>
    </message>
    <message>
        <source>Alíquota PIS</source>
        <translation>Alícuota PIS</translation>
    </message>
    <message>
        <source>Alíquota COFINS</source>
        <translation>Alícuota COFINS</translation>
    </message>
    <message>
        <source>RNTRC</source>
        <translation>RNTRC</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Validez</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Seguro</source>
        <translation>Seguro</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Inclui Seguro</source>
        <translation>Incluye Seguro</translation>
    </message>
    <message>
        <source>~</source>
        <translation>~</translation>
    </message>
    <message>
        <source>Altera Seguro</source>
        <translation>Modifica Seguro</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Exclui Seguro</source>
        <translation>Excluye Seguro</translation>
    </message>
    <message>
        <source>Configuração por Empresa</source>
        <translation>Configuración por Empresa</translation>
    </message>
    <message>
        <source>Inclui Configuração por Empresa</source>
        <translation>Incluye Configuración por Empresa</translation>
    </message>
    <message>
        <source>Altera Configuração por Empresa</source>
        <translation>Modifica Configuración por Empresa</translation>
    </message>
    <message>
        <source>Exclui Configuração por Empresa</source>
        <translation>Excluye Configuración por Empresa</translation>
    </message>
    <message>
        <source>CND</source>
        <translation>CND</translation>
    </message>
    <message>
        <source>Inclui CND</source>
        <translation>Incluye CND</translation>
    </message>
    <message>
        <source>Altera CND</source>
        <translation>Modifica CND</translation>
    </message>
    <message>
        <source>Exclui CND</source>
        <translation>Excluye CND</translation>
    </message>
    <message>
        <source>Manifesto de Documentos Fiscais</source>
        <translation>Manifiesto de Documentos Fiscales</translation>
    </message>
    <message>
        <source>Gerar Manifesto Eletrônico de Documentos Fiscais</source>
        <translation>Generar Manifiesto Electrónico de Documentos Fiscales</translation>
    </message>
    <message>
        <source>Tipo Emitente</source>
        <translation>Tipo de Emisor</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Prestação de Serviço de Transporte</source>
        <translation>Prestación de Servicio de Transporte</translation>
    </message>
    <message>
        <source>Não Prestação de Serviço de Transporte</source>
        <translation>No Prestación de Servicio de Transporte</translation>
    </message>
    <message>
        <source>Tipo Transportador</source>
        <translation>Tipo de Transportador</translation>
    </message>
    <message>
        <source>Não selecionado</source>
        <translation>No seleccionado</translation>
    </message>
    <message>
        <source>ETC</source>
        <translation>ETC</translation>
    </message>
    <message>
        <source>TAC</source>
        <translation>TAC</translation>
    </message>
    <message>
        <source>CTC</source>
        <translation>CTC</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Gerar Automaticamente MDFe no Faturamento</source>
        <translation>Generar MDFe Automáticamente en la Facturación</translation>
    </message>
    <message>
        <source>Série por Empresa</source>
        <translation>Serie por Empresa</translation>
    </message>
    <message>
        <source>Inclui Empresa</source>
        <translation>Incluye Empresa</translation>
    </message>
    <message>
        <source>Excluir Empresa</source>
        <translation>Excluir Empresa</translation>
    </message>
    <message>
        <source>Monitoramento Viagem</source>
        <translation>Monitoreo de Viaje</translation>
    </message>
    <message>
        <source>Realizar Integração Automática com Sistema de Monitoramento</source>
        <translation>Realizar Integración Automática con el Sistema de Monitoreo</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Transportadora_CND</name>
    <message>
        <source>Certidão de Negatividade de Débitos</source>
        <translation>Certificado Negativo de Deudas</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Protocolo</source>
        <translation>Protocolo</translation>
    </message>
    <message>
        <source>Data Validade</source>
        <translation>Fecha de Validez</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Transportadora_Seguro</name>
    <message>
        <source>Detalhes Transportadora Seguro</source>
        <translation>Detalles del Seguro de la Transportadora</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Seguradora</source>
        <translation>Aseguradora</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Número Apólice</source>
        <translation>Número de Póliza</translation>
    </message>
    <message>
        <source>Data Contrato</source>
        <translation>Fecha del Contrato</translation>
    </message>
    <message>
        <source>Data Validade</source>
        <translation>Fecha de Validez</translation>
    </message>
    <message>
        <source>Valor Garantia Apólice</source>
        <translation>Valor de Garantía de la Póliza</translation>
    </message>
    <message>
        <source>Valor Garantia Fracionado</source>
        <translation>Valor de Garantía Fraccionado</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Transportadora_Serie</name>
    <message>
        <source>Detalhes Configuração por Empresa</source>
        <translation>Detalles de la Configuración por Empresa</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Série Fora do Estado</source>
        <translation>Serie Fuera del Estado</translation>
    </message>
    <message>
        <source>Série MDFE</source>
        <translation>Serie MDFE</translation>
    </message>
</context>
<context>
    <name>TF_Enviar_Pagamento_Banco</name>
    <message>
        <source>Enviar Pagamento Eletrônico para o Banco</source>
        <translation>Enviar Pago Electrónico al Banco</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Aprovados</source>
        <translation>Aprobados</translation>
    </message>
    <message>
        <source>Enviados</source>
        <translation>Enviados</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>TF_Escolha_Documentos</name>
    <message>
        <source>Escolha de documentos</source>
        <translation>Elección de documentos</translation>
    </message>
    <message>
        <source>&amp;Procurar (número ou cliente)</source>
        <translation>&amp;Buscar (número o cliente)</translation>
    </message>
    <message>
        <source>Procurar</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Selecione um ou mais (Ctrl ou Shift para mais de um).</source>
        <translation>Seleccione uno o más (Ctrl o Shift para más de uno).</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>TF_ExportarDocumentos</name>
    <message>
        <source>Exportar Documentos</source>
        <translation>Exportar Documentos</translation>
    </message>
    <message>
        <source>Tipo de Arquivo</source>
        <translation>Tipo de Archivo</translation>
    </message>
    <message>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Pasta</source>
        <translation>Carpeta</translation>
    </message>
</context>
<context>
    <name>TF_GerarParcelasContasPagar</name>
    <message>
        <source>Gerar Parcelas Contas Pagar</source>
        <translation>Generar Cuotas de Cuentas a Pagar</translation>
    </message>
    <message>
        <source>Parcelas</source>
        <translation>Cuotas</translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation>Valor Cuota</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>Prazo</source>
        <translation>Plazo</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Fecha Inicial</translation>
    </message>
    <message>
        <source>Dias</source>
        <translation>Días</translation>
    </message>
    <message>
        <source>30</source>
        <translation>30</translation>
    </message>
    <message>
        <source>Dia</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
</context>
<context>
    <name>TF_GerarParcelasContasReceber</name>
    <message>
        <source>Parcelas</source>
        <translation>Cuotas</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Dias</source>
        <translation>Días</translation>
    </message>
    <message>
        <source>30</source>
        <translation>30</translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation>Valor Cuota</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Grava e fecha a tela</source>
        <translation>Graba y cierra la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_HistoricoAlteracaoNFEntrada</name>
    <message>
        <source>Histórico de alterações Efetuadas...</source>
        <translation>Historial de cambios efectuados...</translation>
    </message>
</context>
<context>
    <name>TF_Historico_Consumo_Compras</name>
    <message>
        <source>Consulta e Impressão de Solicitações de Compra</source>
        <translation>Consulta e Impresión de Solicitudes de Compra</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Solicitações</source>
        <translation>Solicitudes</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>&lt; Todas &gt;</source>
        <translation>&lt; Todas &gt;</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Selecionar tudo ...</source>
        <translation>Seleccionar todo ...</translation>
    </message>
</context>
<context>
    <name>TF_Historico_Entidade</name>
    <message>
        <source>Histórico de alterações Efetuadas...</source>
        <translation>Historial de cambios efectuados...</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Fecha Inicial</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>Fecha Final</translation>
    </message>
    <message>
        <source>Tabela</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Pesquisar</source>
        <translation>Buscar</translation>
    </message>
</context>
<context>
    <name>TF_Impressao_Cheque_Adiciona_Morvial</name>
    <message>
        <source>Adicionar Cheques</source>
        <translation>Agregar Cheques</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Executa a consulta</source>
        <translation>Ejecuta la consulta</translation>
    </message>
</context>
<context>
    <name>TF_Impressao_Cheque_Modifica_Morvial</name>
    <message>
        <source>Modificar Cheque</source>
        <translation>Modificar Cheque</translation>
    </message>
    <message>
        <source>Nº</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>Nominal</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
</context>
<context>
    <name>TF_Impressao_Cheque_Morvial</name>
    <message>
        <source>Impressão dos Cheques</source>
        <translation>Impresión de los Cheques</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pesquisa o banco (F3)</source>
        <translation>Busca el banco (F3)</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Pesquisa a agência (F3)</source>
        <translation>Busca la agencia (F3)</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Pesquisa a conta (F3)</source>
        <translation>Busca la cuenta (F3)</translation>
    </message>
    <message>
        <source>Numeração de Cheques</source>
        <translation>Numeración de Cheques</translation>
    </message>
    <message>
        <source>Inicial</source>
        <translation>Inicial</translation>
    </message>
    <message>
        <source>Final</source>
        <translation>Final</translation>
    </message>
    <message>
        <source>Executa a consulta</source>
        <translation>Ejecuta la consulta</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
</context>
<context>
    <name>TF_Instrucao_Titulo</name>
    <message>
        <source>Instrução</source>
        <translation>Instrucción</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pesquisa (F3)</source>
        <translation>Búsqueda (F3)</translation>
    </message>
    <message>
        <source>&lt; Nenhum &gt;</source>
        <translation>&lt; Ninguno &gt;</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Mora Diária</source>
        <translation>Mora Diaria</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>Multa</source>
        <translation>Multa</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Minúsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Pesquisar e &amp;Incluir</source>
        <translation>&amp;Buscar e Incluir</translation>
    </message>
    <message>
        <source>Todos os Títulos de Pastas Fechadas</source>
        <translation>Todos los Títulos de Carpetas Cerradas</translation>
    </message>
    <message>
        <source>Títulos</source>
        <translation>Títulos</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quita</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirmar</translation>
    </message>
    <message>
        <source>Selecionar &amp;Todos</source>
        <translation>&amp;Seleccionar Todos</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>0.00</source>
        <translation>0.00</translation>
    </message>
</context>
<context>
    <name>TF_Instrucao_Titulo_Detalhe</name>
    <message>
        <source>Detalhes Instrução</source>
        <translation>Detalles Instrucción</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complemento</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
</context>
<context>
    <name>TF_IntegracaoMonitoramentoViagens</name>
    <message>
        <source>Integração Monioramento de Viagem</source>
        <translation>Integración Monitoreo de Viaje</translation>
    </message>
    <message>
        <source>Romaneio:</source>
        <translation>Romaneo:</translation>
    </message>
    <message>
        <source>Placa:</source>
        <translation>Placa:</translation>
    </message>
    <message>
        <source>Transportador:</source>
        <translation>Transportista:</translation>
    </message>
    <message>
        <source> Progresso </source>
        <translation> Progreso </translation>
    </message>
    <message>
        <source>Operações</source>
        <translation>Operaciones</translation>
    </message>
    <message>
        <source>Envia</source>
        <translation>Envía</translation>
    </message>
    <message>
        <source>Resolve</source>
        <translation>Resuelve</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
</context>
<context>
    <name>TF_Login_Confirmacao</name>
    <message>
        <source>Login</source>
        <translation>Inicio de sesión</translation>
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Escriba el nombre del usuario y la contraseña</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
</context>
<context>
    <name>TF_MensagemNossoNumero</name>
    <message>
        <source>Limite da Faixa de Nosso Número atingido ...</source>
        <translation>Límite del rango de Nuestro Número alcanzado ...</translation>
    </message>
    <message>
        <source>Este aviso deixa de aparecer quando a faixa de nosso número da conta for renovada ou quando o aviso de fim de faixa for desligado no cadastro da conta corrente.</source>
        <translation>Este aviso deja de aparecer cuando se renueve el rango de nuestro número de la cuenta o cuando se desactive el aviso de fin de rango en el registro de la cuenta corriente.</translation>
    </message>
</context>
<context>
    <name>TF_MotivoDevolucao</name>
    <message>
        <source>Motivo Devolução</source>
        <translation>Motivo de Devolución</translation>
    </message>
</context>
<context>
    <name>TF_MotivoDevolucaoDetalhe</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Setor Ocorrência</source>
        <translation>Sector de la Ocurrencia</translation>
    </message>
    <message>
        <source>Quebra de Peso</source>
        <translation>Merma de Peso</translation>
    </message>
    <message>
        <source>Confirmar Motivo na Recepção Física</source>
        <translation>Confirmar Motivo en la Recepción Física</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
</context>
<context>
    <name>TF_Movimento_Bancario_Detalhe_Novo</name>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pesquisa (F3)</source>
        <translation>Búsqueda (F3)</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Objeto de Costo</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complemento</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>Nominal</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Valor Câmbio</source>
        <translation>Valor Cambio</translation>
    </message>
    <message>
        <source>Data Vencimento</source>
        <translation>Fecha de Vencimiento</translation>
    </message>
    <message>
        <source>Saldo Anterior</source>
        <translation>Saldo Anterior</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Crédito</translation>
    </message>
    <message>
        <source>Saldo Atual</source>
        <translation>Saldo Actual</translation>
    </message>
    <message>
        <source>Saldo sem Cheques Pré (Pagar)</source>
        <translation>Saldo sin Cheques Diferidos (Pagar)</translation>
    </message>
    <message>
        <source>Saldo Extrato Banco</source>
        <translation>Saldo del Extracto Bancario</translation>
    </message>
</context>
<context>
    <name>TF_Movimento_Bancario_Novo</name>
    <message>
        <source>Movimento de Contas</source>
        <translation>Movimiento de Cuentas</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pesquisa a conta (F3)</source>
        <translation>Busca la cuenta (F3)</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Lançamentos Demonstrativos</source>
        <translation>Asientos Demostrativos</translation>
    </message>
    <message>
        <source>Saldo Anterior</source>
        <translation>Saldo Anterior</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Crédito</translation>
    </message>
    <message>
        <source>Saldo Atual</source>
        <translation>Saldo Actual</translation>
    </message>
    <message>
        <source>Saldo sem Cheques Pré (Pagar)</source>
        <translation>Saldo sin Cheques Diferidos (Pagar)</translation>
    </message>
    <message>
        <source>Saldo Extrato Banco</source>
        <translation>Saldo del Extracto Bancario</translation>
    </message>
</context>
<context>
    <name>TF_NotasEntrada</name>
    <message>
        <source>Notas Entrada</source>
        <translation>Facturas de Entrada</translation>
    </message>
    <message>
        <source>E&amp;mpresa</source>
        <translation>&amp;Empresa</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>* Fechadas</source>
        <translation>* Cerradas</translation>
    </message>
    <message>
        <source>* Canceladas</source>
        <translation>* Anuladas</translation>
    </message>
    <message>
        <source>* Denegadas</source>
        <translation>* Denegadas</translation>
    </message>
    <message>
        <source>Executa Consulta</source>
        <translation>Ejecuta Consulta</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>*</source>
        <translation>*</translation>
    </message>
</context>
<context>
    <name>TF_NotasEntradaDetalhe</name>
    <message>
        <source>Detalhes Nota Entrada</source>
        <translation>Detalles Factura de Entrada</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Nota Entrada</source>
        <translation>Nota de Entrada</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Chave de acesso NFe</source>
        <translation>Clave de acceso NFe</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Nº Timbrado</source>
        <translation>Nº Timbrado</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Validez</translation>
    </message>
    <message>
        <source>Forma Pagamento</source>
        <translation>Forma de Pago</translation>
    </message>
    <message>
        <source>Dados</source>
        <translation>Datos</translation>
    </message>
    <message>
        <source>Valor Produtos</source>
        <translation>Valor Productos</translation>
    </message>
    <message>
        <source>Descontos</source>
        <translation>Descuentos</translation>
    </message>
    <message>
        <source>Frete</source>
        <translation>Flete</translation>
    </message>
    <message>
        <source>Despesas Acessórias</source>
        <translation>Gastos Accesorios</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Valor IPI</source>
        <translation>Valor IPI</translation>
    </message>
    <message>
        <source>Valor Serviço</source>
        <translation>Valor Servicio</translation>
    </message>
    <message>
        <source>Subst. ICMS</source>
        <translation>Sust. ICMS</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>UF Destino</source>
        <translation>UF Destino</translation>
    </message>
    <message>
        <source>Modelo Documento</source>
        <translation>Modelo Documento</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Código Objeto Custo</source>
        <translation>Código Objeto Costo</translation>
    </message>
    <message>
        <source>Tipo Ligação</source>
        <translation>Tipo Conexión</translation>
    </message>
    <message>
        <source>Grupo Tensão</source>
        <translation>Grupo Tensión</translation>
    </message>
    <message>
        <source>O&amp;bservação</source>
        <translation>&amp;Observación</translation>
    </message>
    <message>
        <source>Observação &amp;Livro Fiscal</source>
        <translation>&amp;Observación Libro Fiscal</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complemento</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Transportadora</translation>
    </message>
    <message>
        <source>Placa Veículo / UF</source>
        <translation>Placa Vehículo / UF</translation>
    </message>
    <message>
        <source>Modalidade Frete</source>
        <translation>Modalidad Flete</translation>
    </message>
    <message>
        <source>Modalidade Transporte</source>
        <translation>Modalidad Transporte</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Ordem Compra</source>
        <translation>Orden Compra</translation>
    </message>
    <message>
        <source>Itens</source>
        <translation>Ítems</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Modifica registro </source>
        <translation>Modifica registro </translation>
    </message>
    <message>
        <source>Impostos</source>
        <translation>Impuestos</translation>
    </message>
    <message>
        <source>ICMS/IPI/PIS/COFINS/ISS</source>
        <translation>ICMS/IPI/PIS/COFINS/ISS</translation>
    </message>
    <message>
        <source>M&amp;odifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Outros Impostos</source>
        <translation>Otros Impuestos</translation>
    </message>
    <message>
        <source>A&amp;diciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Excluye</translation>
    </message>
    <message>
        <source>Rateio de Frete</source>
        <translation>Prorrateo de Flete</translation>
    </message>
    <message>
        <source>Conferência</source>
        <translation>Conferencia</translation>
    </message>
    <message>
        <source>Financeiro</source>
        <translation>Financiero</translation>
    </message>
</context>
<context>
    <name>TF_NotasEntradaDetalheItemDevolucao</name>
    <message>
        <source>Detalhes Item Entrada - Devolução</source>
        <translation>Detalles del Ítem de Entrada - Devolución</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Valor Unitário</source>
        <translation>Valor Unitario</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Tributação</source>
        <translation>Tributación</translation>
    </message>
    <message>
        <source>CFOP</source>
        <translation>CFOP</translation>
    </message>
    <message>
        <source>Seguro</source>
        <translation>Seguro</translation>
    </message>
    <message>
        <source>Frete</source>
        <translation>Flete</translation>
    </message>
    <message>
        <source>NCM</source>
        <translation>NCM</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <source>Sit. Tributária</source>
        <translation>Sit. Tributaria</translation>
    </message>
    <message>
        <source>Alíquota</source>
        <translation>Alícuota</translation>
    </message>
    <message>
        <source>Alíquota Redução</source>
        <translation>Alícuota de Reducción</translation>
    </message>
    <message>
        <source>Base Cálculo</source>
        <translation>Base de Cálculo</translation>
    </message>
    <message>
        <source>Valor Imposto</source>
        <translation>Valor del Impuesto</translation>
    </message>
    <message>
        <source>ICMS Diferido</source>
        <translation>ICMS Diferido</translation>
    </message>
    <message>
        <source>ICMS ST</source>
        <translation>ICMS ST</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <source>PIS/COFINS</source>
        <translation>PIS/COFINS</translation>
    </message>
    <message>
        <source>Base de Crédito</source>
        <translation>Base de Crédito</translation>
    </message>
    <message>
        <source>Tipo de Crédito</source>
        <translation>Tipo de Crédito</translation>
    </message>
    <message>
        <source>Situação Tributária</source>
        <translation>Situación Tributaria</translation>
    </message>
    <message>
        <source>Alíquota PIS</source>
        <translation>Alícuota PIS</translation>
    </message>
    <message>
        <source>Valor PIS</source>
        <translation>Valor PIS</translation>
    </message>
    <message>
        <source>Alíquota COFINS</source>
        <translation>Alícuota COFINS</translation>
    </message>
    <message>
        <source>Valor COFINS</source>
        <translation>Valor COFINS</translation>
    </message>
</context>
<context>
    <name>TF_NotasEntradaDetalheItemEspecie</name>
    <message>
        <source>Detalhes dos Itens da Nota de Entrada</source>
        <translation>Detalles de los Ítems de la Factura de Entrada</translation>
    </message>
    <message>
        <source>Espécie Gado</source>
        <translation>Especie de Ganado</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Valor Unitário</source>
        <translation>Valor Unitario</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Tributação</source>
        <translation>Tributación</translation>
    </message>
    <message>
        <source>CFOP</source>
        <translation>CFOP</translation>
    </message>
    <message>
        <source>NCM</source>
        <translation>NCM</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <source>Sit. Tributária ICMS</source>
        <translation>Sit. Tributaria ICMS</translation>
    </message>
    <message>
        <source>Alíquota</source>
        <translation>Alícuota</translation>
    </message>
    <message>
        <source>Alíquota Redução</source>
        <translation>Alícuota de Reducción</translation>
    </message>
    <message>
        <source>Base Cálculo</source>
        <translation>Base de Cálculo</translation>
    </message>
    <message>
        <source>Valor Imposto</source>
        <translation>Valor del Impuesto</translation>
    </message>
    <message>
        <source>ICMS Diferido</source>
        <translation>ICMS Diferido</translation>
    </message>
    <message>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <source>Sit. Tributária</source>
        <translation>Sit. Tributaria</translation>
    </message>
    <message>
        <source>PIS/COFINS</source>
        <translation>PIS/COFINS</translation>
    </message>
    <message>
        <source>Base de Crédito</source>
        <translation>Base de Crédito</translation>
    </message>
    <message>
        <source>Tipo de Crédito</source>
        <translation>Tipo de Crédito</translation>
    </message>
    <message>
        <source>Situação Tributária</source>
        <translation>Situación Tributaria</translation>
    </message>
    <message>
        <source>Alíquota PIS</source>
        <translation>Alícuota PIS</translation>
    </message>
    <message>
        <source>Valor PIS</source>
        <translation>Valor PIS</translation>
    </message>
    <message>
        <source>Alíquota COFINS</source>
        <translation>Alícuota COFINS</translation>
    </message>
    <message>
        <source>Valor COFINS</source>
        <translation>Valor COFINS</translation>
    </message>
    <message>
        <source>Crédito Presumido</source>
        <translation>Crédito Presunto</translation>
    </message>
</context>
<context>
    <name>TF_NotasEntradaDetalheItemNota</name>
    <message>
        <source>Detalhe dos Itens  da Nota de Entrada</source>
        <translation>Detalle de los Ítems  de la Factura de Entrada</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Peso (Kg)</source>
        <translation>Peso (Kg)</translation>
    </message>
    <message>
        <source>Valor Unitário</source>
        <translation>Valor Unitario</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Classificação Fiscal</source>
        <translation>Clasificación Fiscal</translation>
    </message>
    <message>
        <source>Tributação</source>
        <translation>Tributación</translation>
    </message>
    <message>
        <source>NCM</source>
        <translation>NCM</translation>
    </message>
    <message>
        <source>CFOP</source>
        <translation>CFOP</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <source>Situação Tributária</source>
        <translation>Situación Tributaria</translation>
    </message>
    <message>
        <source>Alíquota</source>
        <translation>Alícuota</translation>
    </message>
    <message>
        <source>Redução ICMS</source>
        <translation>Reducción ICMS</translation>
    </message>
    <message>
        <source>ICMS Diferido</source>
        <translation>ICMS Diferido</translation>
    </message>
    <message>
        <source>Valor ICMS</source>
        <translation>Valor ICMS</translation>
    </message>
    <message>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <source>Situação Tributária IPI</source>
        <translation>Situación Tributaria IPI</translation>
    </message>
    <message>
        <source>Alíquota IPI</source>
        <translation>Alícuota IPI</translation>
    </message>
    <message>
        <source>Valor IPI</source>
        <translation>Valor IPI</translation>
    </message>
    <message>
        <source>PIS/COFINS</source>
        <translation>PIS/COFINS</translation>
    </message>
    <message>
        <source>Base de Crédito</source>
        <translation>Base de Crédito</translation>
    </message>
    <message>
        <source>Tipo de Crédito</source>
        <translation>Tipo de Crédito</translation>
    </message>
    <message>
        <source>Base Cálculo</source>
        <translation>Base de Cálculo</translation>
    </message>
    <message>
        <source>Alíquota PIS</source>
        <translation>Alícuota PIS</translation>
    </message>
    <message>
        <source>Valor PIS</source>
        <translation>Valor PIS</translation>
    </message>
    <message>
        <source>Alíquota COFINS</source>
        <translation>Alícuota COFINS</translation>
    </message>
    <message>
        <source>Valor COFINS</source>
        <translation>Valor COFINS</translation>
    </message>
    <message>
        <source>Crédito Presumido</source>
        <translation>Crédito Presunto</translation>
    </message>
</context>
<context>
    <name>TF_NotasEntradaDetalheOutraTributacao</name>
    <message>
        <source>Detalhes Imposto</source>
        <translation>Detalles del Impuesto</translation>
    </message>
    <message>
        <source>Imposto</source>
        <translation>Impuesto</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Natureza Operação</source>
        <translation>Naturaleza de Operación</translation>
    </message>
    <message>
        <source>Código Retenção</source>
        <translation>Código de Retención</translation>
    </message>
    <message>
        <source>Base Cálculo</source>
        <translation>Base de Cálculo</translation>
    </message>
    <message>
        <source>Alíquota</source>
        <translation>Alícuota</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Destacado</source>
        <translation>Destacado</translation>
    </message>
</context>
<context>
    <name>TF_NotasEntradaDetalheTributacao</name>
    <message>
        <source>Nota Entrada Tributacão  Detalhes</source>
        <translation>Factura de Entrada Tributación  Detalles</translation>
    </message>
    <message>
        <source>Tipo Imposto</source>
        <translation>Tipo de Impuesto</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Base Cálculo</source>
        <translation>Base de Cálculo</translation>
    </message>
    <message>
        <source>Alíquota</source>
        <translation>Alícuota</translation>
    </message>
    <message>
        <source>Valor Imposto</source>
        <translation>Valor del Impuesto</translation>
    </message>
    <message>
        <source>Alíquota Correspondente</source>
        <translation>Alícuota Correspondiente</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
</context>
<context>
    <name>TF_Notify</name>
    <message>
        <source>Remetente</source>
        <translation>Remitente</translation>
    </message>
    <message>
        <source>Destinatários</source>
        <translation>Destinatarios</translation>
    </message>
    <message>
        <source>Assunto</source>
        <translation>Asunto</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de Búsqueda:</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Considera el contenido del campo para la búsqueda</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Considera el inicio del campo para la búsqueda</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Empezado por</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Considera el final del campo para la búsqueda</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Terminado en</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
</context>
<context>
    <name>TF_PreCadastroEntidadeMotivoCancelamento</name>
    <message>
        <source>Motivo Cancelamento Pré Cadastro de Cliente</source>
        <translation>Motivo de Cancelación del Pre Registro de Cliente</translation>
    </message>
    <message>
        <source>Motivo do Cancelamento</source>
        <translation>Motivo de la Cancelación</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>|&lt;</source>
        <translation>|&lt;</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>&gt;|</source>
        <translation>&gt;|</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de la Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form</name>
    <message>
        <source>Relatorio</source>
        <translation>Reporte</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Exibe o relatório no vídeo</source>
        <translation>Muestra el informe en la pantalla</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprime o relatório</source>
        <translation>Imprime el informe</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fecha a tela</source>
        <translation>Cierra la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Reporte</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Vea el informe en video</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>&amp;Exportar</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Envia</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Enviar correo</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
</context>
<context>
    <name>TF_Processar_Retorno</name>
    <message>
        <source>Processar Retorno de Pagamentos</source>
        <translation>Procesar Retorno de Pagos</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>&amp;Executar</source>
        <translation>&amp;Ejecutar</translation>
    </message>
    <message>
        <source>Confirmação de Agendamento</source>
        <translation>Confirmación de Agendamiento</translation>
    </message>
    <message>
        <source>Ocorrência</source>
        <translation>Ocurrencia</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>&amp;Processa Retorno</source>
        <translation>&amp;Procesa Retorno</translation>
    </message>
    <message>
        <source>&amp;Cancelar Títulos</source>
        <translation>&amp;Cancelar Títulos</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_Recebimento_Titulo</name>
    <message>
        <source>Liquidação de Títulos</source>
        <translation>Liquidación de Títulos</translation>
    </message>
    <message>
        <source>Títulos Pendentes</source>
        <translation>Títulos Pendientes</translation>
    </message>
    <message>
        <source>Da&amp;ta Base</source>
        <translation>&amp;Fecha Base</translation>
    </message>
    <message>
        <source>&amp;Local</source>
        <translation>&amp;Local</translation>
    </message>
    <message>
        <source>&amp;Empresa</source>
        <translation>&amp;Empresa</translation>
    </message>
    <message>
        <source>&amp;Critério</source>
        <translation>&amp;Criterio</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Mês &amp;Vencimento</source>
        <translation>&amp;Mes de Vencimiento</translation>
    </message>
    <message>
        <source>Executa</source>
        <translation>Ejecuta</translation>
    </message>
    <message>
        <source>T&amp;ipo Baixa</source>
        <translation>&amp;Tipo de Baja</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>&amp;Baixar</source>
        <translation>&amp;Dar de Baja</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Títulos Liquidados</source>
        <translation>Títulos Liquidados</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Tipo Baixa</source>
        <translation>Tipo de Baja</translation>
    </message>
    <message>
        <source>C&amp;ancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Im&amp;prime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Movimento</source>
        <translation>Movimiento</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>Detalhes do Movimento</source>
        <translation>Detalles del Movimiento</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Ca&amp;ncelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>TF_Recebimento_Titulo_Banco</name>
    <message>
        <source>Recebimento Título</source>
        <translation>Cobro del Título</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>Títulos Selecionados</source>
        <translation>Títulos Seleccionados</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Excluye</translation>
    </message>
</context>
<context>
    <name>TF_Recebimento_Titulo_Banco_Detalhe</name>
    <message>
        <source>Detalhes Recebimento Título</source>
        <translation>Detalles Cobro del Título</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Valor em Aberto</source>
        <translation>Valor Pendiente</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>&amp;Bruto</source>
        <translation>&amp;Bruto</translation>
    </message>
    <message>
        <source>&amp;Líquido</source>
        <translation>&amp;Neto</translation>
    </message>
    <message>
        <source>Acréscimo 1</source>
        <translation>Recargo 1</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Acréscimo 2</source>
        <translation>Recargo 2</translation>
    </message>
    <message>
        <source>Desconto 1</source>
        <translation>Descuento 1</translation>
    </message>
    <message>
        <source>Desconto 2</source>
        <translation>Descuento 2</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
</context>
<context>
    <name>TF_Recebimento_Titulo_Cheque</name>
    <message>
        <source>Detalhes Recebimento</source>
        <translation>Detalles Cobro</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Títulos</source>
        <translation>Títulos</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Excluye</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>Cheques</source>
        <translation>Cheques</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Agrega</translation>
    </message>
</context>
<context>
    <name>TF_Recebimento_Titulo_Cheque_Detalhe</name>
    <message>
        <source>Detalhe Recebimento Cheque</source>
        <translation>Detalle Cobro con Cheque</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Cheque</source>
        <translation>Cheque</translation>
    </message>
    <message>
        <source>Código Barra</source>
        <translation>Código de Barras</translation>
    </message>
    <message>
        <source>Vencimento Original</source>
        <translation>Vencimiento Original</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Portador</source>
        <translation>Portador</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Configurar</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>Leitor Desativado</source>
        <translation>Lector Desactivado</translation>
    </message>
</context>
<context>
    <name>TF_Recebimento_Titulo_Conversao</name>
    <message>
        <source>Detalhes Recebimento</source>
        <translation>Detalles Cobro</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>E&amp;xclui</source>
        <translation>&amp;Excluye</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>Im&amp;prime</source>
        <translation>&amp;Imprime</translation>
    </message>
</context>
<context>
    <name>TF_Recebimento_Titulo_Conversao_Detalhe</name>
    <message>
        <source>Detalhes Recebimento</source>
        <translation>Detalles Cobro</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Espécie Cobrança</source>
        <translation>Especie de Cobranza</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>Vencimento Original</source>
        <translation>Vencimiento Original</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Multa</source>
        <translation>Multa</translation>
    </message>
    <message>
        <source>Mora Diária</source>
        <translation>Mora Diaria</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Descuento</translation>
    </message>
    <message>
        <source>%  até</source>
        <translation>%  hasta</translation>
    </message>
    <message>
        <source>Nº Título Banco</source>
        <translation>Nº Título Banco</translation>
    </message>
    <message>
        <source>Despesas</source>
        <translation>Gastos</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Ruta</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Recibo</name>
    <message>
        <source>Impressão de Recibos</source>
        <translation>Impresión de Recibos</translation>
    </message>
    <message>
        <source>Um recibo por cheque marcado na lista, para o favorecido assinar.</source>
        <translation>Un recibo por cheque marcado en la lista, para que el beneficiario lo firme.</translation>
    </message>
</context>
<context>
    <name>TF_Simulador_Credito</name>
    <message>
        <source>Simulador de Crédito</source>
        <translation>Simulador de Crédito</translation>
    </message>
    <message>
        <source>Tipo Garantia</source>
        <translation>Tipo de Garantía</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Fecha Base</translation>
    </message>
    <message>
        <source>Valor Solicitado</source>
        <translation>Valor Solicitado</translation>
    </message>
    <message>
        <source>HA</source>
        <translation>HA</translation>
    </message>
    <message>
        <source>KG</source>
        <translation>KG</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Cerra la pantalla</source>
        <translation>Cierra la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cierra la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_Solicita_Alteracao_Limite_Credito_Detalhe</name>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>CNPJ </source>
        <translation>CNPJ </translation>
    </message>
    <message>
        <source>Razão Social </source>
        <translation>Razón Social </translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Nombre Comercial</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Valor Solicitado</source>
        <translation>Valor Solicitado</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Rede</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Limite Crédito</source>
        <translation>Límite de Crédito</translation>
    </message>
    <message>
        <source>Tolerância Categ.</source>
        <translation>Tolerancia Categ.</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <source>Pedidos Pendentes</source>
        <translation>Pedidos Pendientes</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Limite p/ Pedido</source>
        <translation>Límite por Pedido</translation>
    </message>
</context>
<context>
    <name>TF_TipoCodBar</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Agrega</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Excluye</translation>
    </message>
</context>
<context>
    <name>TF_Tipo_Tabela</name>
    <message>
        <source>Tipos Tabela</source>
        <translation>Tipos de Tabla</translation>
    </message>
</context>
<context>
    <name>TF_Tipo_Tabela_Detalhe</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Necessita Aprovação</source>
        <translation>Necesita Aprobación</translation>
    </message>
    <message>
        <source>Permite Alterar Preço na Digitação do Pedido</source>
        <translation>Permite Cambiar el Precio al Digitar el Pedido</translation>
    </message>
    <message>
        <source>Tabela de Custo</source>
        <translation>Tabla de Costo</translation>
    </message>
    <message>
        <source>Campanha Venda</source>
        <translation>Campaña de Venta</translation>
    </message>
    <message>
        <source>Tabela de Venda</source>
        <translation>Tabla de Venta</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar</name>
    <message>
        <source>Título a Pagar</source>
        <translation>Título a Pagar</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Pesquisa (F9)</source>
        <translation>Búsqueda (F9)</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Minúsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Abertos</source>
        <translation>Abiertos</translation>
    </message>
    <message>
        <source>Liquidados</source>
        <translation>Liquidados</translation>
    </message>
    <message>
        <source>Vencidos</source>
        <translation>Vencidos</translation>
    </message>
    <message>
        <source>PagFor</source>
        <translation>PagFor</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar_DataPagamento</name>
    <message>
        <source>Informe a data</source>
        <translation>Informe la fecha</translation>
    </message>
    <message>
        <source>Data Pagamento</source>
        <translation>Fecha de Pago</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar_Detalhe</name>
    <message>
        <source>Título Pagar Detalhe</source>
        <translation>Título a Pagar Detalle</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contrato</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Cotação Dia</source>
        <translation>Cotización del Día</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>Vencimento Original</source>
        <translation>Vencimiento Original</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Descuento</translation>
    </message>
    <message>
        <source>Até</source>
        <translation>Hasta</translation>
    </message>
    <message>
        <source>Desconto Diário</source>
        <translation>Descuento Diario</translation>
    </message>
    <message>
        <source>Até Vencimento</source>
        <translation>Hasta Vencimiento</translation>
    </message>
    <message>
        <source>Taxa de Boleto</source>
        <translation>Tasa de Boleto</translation>
    </message>
    <message>
        <source>Multa</source>
        <translation>Multa</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Mora Diária</source>
        <translation>Mora Diaria</translation>
    </message>
    <message>
        <source>Valor Juros</source>
        <translation>Valor Intereses</translation>
    </message>
    <message>
        <source>Despesas</source>
        <translation>Gastos</translation>
    </message>
    <message>
        <source>Abatimento</source>
        <translation>Rebaja</translation>
    </message>
    <message>
        <source>Valor Carteira</source>
        <translation>Valor Cartera</translation>
    </message>
    <message>
        <source>Banco Portador</source>
        <translation>Banco Portador</translation>
    </message>
    <message>
        <source>Nº Título Banco</source>
        <translation>Nº Título Banco</translation>
    </message>
    <message>
        <source>Valor Líquido</source>
        <translation>Valor Neto</translation>
    </message>
    <message>
        <source>Valor Atualizado</source>
        <translation>Valor Actualizado</translation>
    </message>
    <message>
        <source>Usuários</source>
        <translation>Usuarios</translation>
    </message>
    <message>
        <source>Criação</source>
        <translation>Creación</translation>
    </message>
    <message>
        <source>Visto</source>
        <translation>Visto</translation>
    </message>
    <message>
        <source>Aprovação</source>
        <translation>Aprobación</translation>
    </message>
    <message>
        <source>Redirecionamento</source>
        <translation>Redireccionamiento</translation>
    </message>
    <message>
        <source>Fechamento Câmbio</source>
        <translation>Cierre de Cambio</translation>
    </message>
    <message>
        <source>Ordem de Venda</source>
        <translation>Orden de Venta</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Observação PagFor</source>
        <translation>Observación PagFor</translation>
    </message>
    <message>
        <source>Distribuição Financeira</source>
        <translation>Distribución Financiera</translation>
    </message>
    <message>
        <source>A&amp;diciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>M&amp;odifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>E&amp;xclui</source>
        <translation>&amp;Excluye</translation>
    </message>
    <message>
        <source>Valor Título</source>
        <translation>Valor Título</translation>
    </message>
    <message>
        <source>Distribuído</source>
        <translation>Distribuido</translation>
    </message>
    <message>
        <source>A Distribuir</source>
        <translation>A Distribuir</translation>
    </message>
    <message>
        <source>Tabela</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Aplicar</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Favorecido</source>
        <translation>Beneficiario</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Modalidade Pagamento</source>
        <translation>Modalidad de Pago</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>Ad&amp;iciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Excl&amp;ui</source>
        <translation>&amp;Excluye</translation>
    </message>
    <message>
        <source>Histórico Pagamento</source>
        <translation>Historial de Pago</translation>
    </message>
    <message>
        <source>Esta aba ainda não está disponível nesta versão.</source>
        <translation>Esta pestaña aún no está disponible en esta versión.</translation>
    </message>
    <message>
        <source>Ocorrências</source>
        <translation>Ocurrencias</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Agrega</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Excluye</translation>
    </message>
    <message>
        <source>Anexos</source>
        <translation>Anexos</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>Abrir</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Nota Entrada</source>
        <translation>Nota de Entrada</translation>
    </message>
    <message>
        <source>Compensado</source>
        <translation>Compensado</translation>
    </message>
    <message>
        <source>Ressarcido</source>
        <translation>Resarcido</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Notas de Entrada</source>
        <translation>Notas de Entrada</translation>
    </message>
    <message>
        <source>&amp;Vencimentos</source>
        <translation>&amp;Vencimientos</translation>
    </message>
    <message>
        <source> &amp;Anexos</source>
        <translation> &amp;Anexos</translation>
    </message>
    <message>
        <source>Valor Pago: 0,00</source>
        <translation>Valor Pagado: 0,00</translation>
    </message>
    <message>
        <source>Baixas com o Adiantamento</source>
        <translation>Bajas con el Anticipo</translation>
    </message>
    <message>
        <source>Histórico Cancelamento PagFor</source>
        <translation>Historial de Cancelación PagFor</translation>
    </message>
    <message>
        <source>Conversão</source>
        <translation>Conversión</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Títulos de Adiantamento</source>
        <translation>Títulos de Anticipo</translation>
    </message>
    <message>
        <source>Total Pago: 0,00</source>
        <translation>Total Pagado: 0,00</translation>
    </message>
    <message>
        <source>Hist. Cancelamento Baixa</source>
        <translation>Hist. Cancelación de Baja</translation>
    </message>
    <message>
        <source>Histórico Aprovação</source>
        <translation>Historial de Aprobación</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar_Detalhe_Anexos</name>
    <message>
        <source>Título Pagar Detalhe Anexos</source>
        <translation>Título a Pagar Detalle Anexos</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada</name>
    <message>
        <source>Titulo Pagar Detalhe Anexos Nota Entrada</source>
        <translation>Título a Pagar Detalle Anexos Nota de Entrada</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar_Detalhe_Custo</name>
    <message>
        <source>Distribuição Financeira</source>
        <translation>Distribución Financiera</translation>
    </message>
    <message>
        <source>Distribuído</source>
        <translation>Distribuido</translation>
    </message>
    <message>
        <source>A Distribuir</source>
        <translation>A Distribuir</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Objeto de Costo</translation>
    </message>
    <message>
        <source>Observaçâo</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Histórico Contábil</source>
        <translation>Historial Contable</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar_Detalhe_Modalidade</name>
    <message>
        <source>Modalidade de Pagamento</source>
        <translation>Modalidad de Pago</translation>
    </message>
    <message>
        <source>Banco Pagador</source>
        <translation>Banco Pagador</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pesquisa Banco</source>
        <translation>Búsqueda de Banco</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Cadastrar Bancos</source>
        <translation>Registrar Bancos</translation>
    </message>
    <message>
        <source>Banco do Brasil</source>
        <translation>Banco do Brasil</translation>
    </message>
    <message>
        <source>Modalidade</source>
        <translation>Modalidad</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta Corriente</translation>
    </message>
    <message>
        <source>Favorecido</source>
        <translation>Beneficiario</translation>
    </message>
    <message>
        <source>CNPJ/CPF</source>
        <translation>CNPJ/CPF</translation>
    </message>
    <message>
        <source> Tipo Lay-Out </source>
        <translation> Tipo de Diseño </translation>
    </message>
    <message>
        <source>Código de Barra / Linha Digitável</source>
        <translation>Código de Barras / Línea Digitable</translation>
    </message>
    <message>
        <source>Leitor CodBar desativado</source>
        <translation>Lector de Código de Barras desactivado</translation>
    </message>
    <message>
        <source>Santander</source>
        <translation>Santander</translation>
    </message>
    <message>
        <source>Banrisul</source>
        <translation>Banrisul</translation>
    </message>
    <message>
        <source>Bradesco</source>
        <translation>Bradesco</translation>
    </message>
    <message>
        <source>PIX</source>
        <translation>PIX</translation>
    </message>
    <message>
        <source>Tipo de Chave</source>
        <translation>Tipo de Clave</translation>
    </message>
    <message>
        <source>Chave Pix</source>
        <translation>Clave Pix</translation>
    </message>
    <message>
        <source>Pix QR-CODE</source>
        <translation>Pix QR-CODE</translation>
    </message>
    <message>
        <source>Itaú</source>
        <translation>Itaú</translation>
    </message>
    <message>
        <source>Banco Real</source>
        <translation>Banco Real</translation>
    </message>
    <message>
        <source>HSBC</source>
        <translation>HSBC</translation>
    </message>
    <message>
        <source>Unibanco</source>
        <translation>Unibanco</translation>
    </message>
    <message>
        <source>Safra</source>
        <translation>Safra</translation>
    </message>
    <message>
        <source>Sofisa</source>
        <translation>Sofisa</translation>
    </message>
    <message>
        <source>CitiBank</source>
        <translation>CitiBank</translation>
    </message>
    <message>
        <source>SICOOB</source>
        <translation>SICOOB</translation>
    </message>
    <message>
        <source>Campos do Código de Barras</source>
        <translation>Campos del Código de Barras</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar_Detalhe_Ocorrencia</name>
    <message>
        <source>Detalhes Ocorrências</source>
        <translation>Detalles Ocurrencias</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Ocorrência</source>
        <translation>Ocurrencia</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complemento</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar_Ocorrencia</name>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar_Vencimentos_Notas_Entrada</name>
    <message>
        <source>Vencimentos da Nota de Entrada</source>
        <translation>Vencimientos de la Nota de Entrada</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Receber_Novo</name>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Búsqueda</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Minúsc&amp;ulas</source>
        <translation>&amp;Minúsculas</translation>
    </message>
    <message>
        <source>I&amp;dêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Abertos</source>
        <translation>Abiertos</translation>
    </message>
    <message>
        <source>Liquidados</source>
        <translation>Liquidados</translation>
    </message>
    <message>
        <source>Vencidos</source>
        <translation>Vencidos</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Opções de filtragem</source>
        <translation>Opciones de filtrado</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>&amp;Exportar</translation>
    </message>
    <message>
        <source>&amp;Boleto</source>
        <translation>&amp;Boleto</translation>
    </message>
    <message>
        <source>&amp;Reabertura</source>
        <translation>&amp;Reapertura</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Receber_Novo_Detalhe</name>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Emisor</translation>
    </message>
    <message>
        <source>Cedente</source>
        <translation>Cedente</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Objeto de Costo</translation>
    </message>
    <message>
        <source>Espécie Cobrança</source>
        <translation>Especie de Cobranza</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta Corriente</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Banco Correspondente</source>
        <translation>Banco Corresponsal</translation>
    </message>
    <message>
        <source>Conta Correspondente</source>
        <translation>Cuenta Corresponsal</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Movimento</source>
        <translation>Movimiento</translation>
    </message>
    <message>
        <source>Vencimento Original</source>
        <translation>Vencimiento Original</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Multa</source>
        <translation>Multa</translation>
    </message>
    <message>
        <source>Mora Diária</source>
        <translation>Mora Diaria</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Descuento</translation>
    </message>
    <message>
        <source>Data Desconto</source>
        <translation>Fecha Descuento</translation>
    </message>
    <message>
        <source>Abatimento</source>
        <translation>Rebaja</translation>
    </message>
    <message>
        <source>Despesas</source>
        <translation>Gastos</translation>
    </message>
    <message>
        <source>Câmbio Fechamento</source>
        <translation>Cambio de Cierre</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>Cotação do dia</source>
        <translation>Cotización del día</translation>
    </message>
    <message>
        <source>Valor Atualizado</source>
        <translation>Valor Actualizado</translation>
    </message>
    <message>
        <source>Valor Convertido</source>
        <translation>Valor Convertido</translation>
    </message>
    <message>
        <source>Documento Origem</source>
        <translation>Documento Origen</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Nota Entrada</source>
        <translation>Nota de Entrada</translation>
    </message>
    <message>
        <source>Instruções</source>
        <translation>Instrucciones</translation>
    </message>
    <message>
        <source>Duplo clique para mostrar a observação</source>
        <translation>Doble clic para mostrar la observación</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Agrega</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Excluye</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
    <message>
        <source>Negociação</source>
        <translation>Negociación</translation>
    </message>
    <message>
        <source>Borderô</source>
        <translation>Bordereau</translation>
    </message>
    <message>
        <source>Data </source>
        <translation>Fecha </translation>
    </message>
    <message>
        <source>Carteira </source>
        <translation>Cartera </translation>
    </message>
    <message>
        <source>Quantidade Títulos </source>
        <translation>Cantidad de Títulos </translation>
    </message>
    <message>
        <source>Factoring</source>
        <translation>Factoring</translation>
    </message>
    <message>
        <source>Factoring </source>
        <translation>Factoring </translation>
    </message>
    <message>
        <source>Taxa </source>
        <translation>Tasa </translation>
    </message>
    <message>
        <source>Custo Registro </source>
        <translation>Costo de Registro </translation>
    </message>
    <message>
        <source>Banco </source>
        <translation>Banco </translation>
    </message>
    <message>
        <source>Conta Corrente </source>
        <translation>Cuenta Corriente </translation>
    </message>
    <message>
        <source>Produto Financeiro </source>
        <translation>Producto Financiero </translation>
    </message>
    <message>
        <source>Valor Bruto </source>
        <translation>Valor Bruto </translation>
    </message>
    <message>
        <source>Juros </source>
        <translation>Intereses </translation>
    </message>
    <message>
        <source>Tarifa </source>
        <translation>Tarifa </translation>
    </message>
    <message>
        <source>Recompra </source>
        <translation>Recompra </translation>
    </message>
    <message>
        <source>Outras Taxas </source>
        <translation>Otras Tasas </translation>
    </message>
    <message>
        <source>Valor Líquido </source>
        <translation>Valor Neto </translation>
    </message>
    <message>
        <source>Título retornado para a Carteira de Cobrança</source>
        <translation>Título devuelto a la Cartera de Cobranza</translation>
    </message>
    <message>
        <source>Lucros e Perdas</source>
        <translation>Ganancias y Pérdidas</translation>
    </message>
    <message>
        <source>Moeda Lucro/Perda</source>
        <translation>Moneda Ganancia/Pérdida</translation>
    </message>
    <message>
        <source>Valor Lucro/Perda</source>
        <translation>Valor Ganancia/Pérdida</translation>
    </message>
    <message>
        <source>Histórico Recebimento</source>
        <translation>Historial de Cobro</translation>
    </message>
    <message>
        <source>Moeda Nacional</source>
        <translation>Moneda Nacional</translation>
    </message>
    <message>
        <source>Liquidado</source>
        <translation>Liquidado</translation>
    </message>
    <message>
        <source>Valor Aberto</source>
        <translation>Valor Abierto</translation>
    </message>
    <message>
        <source>Valor Cancelado</source>
        <translation>Valor Cancelado</translation>
    </message>
    <message>
        <source>Boleto</source>
        <translation>Boleto</translation>
    </message>
    <message>
        <source>Visualiza</source>
        <translation>Visualiza</translation>
    </message>
    <message>
        <source>Envia</source>
        <translation>Envía</translation>
    </message>
    <message>
        <source>Atualizar</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Substituir</source>
        <translation>Sustituir</translation>
    </message>
    <message>
        <source>Complementar</source>
        <translation>Complementario</translation>
    </message>
    <message>
        <source>Nosso número</source>
        <translation>Nuestro número</translation>
    </message>
    <message>
        <source>Serasa/PEFIN</source>
        <translation>Serasa/PEFIN</translation>
    </message>
    <message>
        <source>Títulos do boleto PEFIN</source>
        <translation>Títulos del boleto PEFIN</translation>
    </message>
    <message>
        <source>Boleto PEFIN</source>
        <translation>Boleto PEFIN</translation>
    </message>
    <message>
        <source>Comentários</source>
        <translation>Comentarios</translation>
    </message>
    <message>
        <source>Acompanhamentos de cobrança do título.</source>
        <translation>Seguimientos de cobranza del título.</translation>
    </message>
    <message>
        <source>Duplo clique para visualizar o comentário</source>
        <translation>Doble clic para ver el comentario</translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation>Comisión</translation>
    </message>
    <message>
        <source>Comissão transferida para o(s) Título(s)</source>
        <translation>Comisión transferida al(los) Título(s)</translation>
    </message>
    <message>
        <source>Hist. Cancelamento Baixa</source>
        <translation>Hist. Cancelación de Baja</translation>
    </message>
    <message>
        <source>Conversão</source>
        <translation>Conversión</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Receber_Novo_Detalhe_Boleto</name>
    <message>
        <source>Impressão Boleto</source>
        <translation>Impresión de Boleto</translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Fecha Base</translation>
    </message>
    <message>
        <source>Valor Documento</source>
        <translation>Valor Documento</translation>
    </message>
    <message>
        <source>Valor Original</source>
        <translation>Valor Original</translation>
    </message>
    <message>
        <source>Valor Em Aberto</source>
        <translation>Valor Pendiente</translation>
    </message>
    <message>
        <source>Valor Atualizado</source>
        <translation>Valor Actualizado</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justificación</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar</name>
    <message>
        <source>Título a Receber Detalhe - Boleto Complementar</source>
        <translation>Título a Cobrar Detalle - Boleto Complementario</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Espécie Cobrança</source>
        <translation>Especie de Cobranza</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta Corriente</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Aberto</source>
        <translation>Abierto</translation>
    </message>
    <message>
        <source>Atualizado</source>
        <translation>Actualizado</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza</name>
    <message>
        <source>Detalhes Título Receber</source>
        <translation>Detalles Título a Cobrar</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Emisor</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Espécie Cobrança</source>
        <translation>Especie de Cobranza</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Objeto de Costo</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta Corriente</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>Vencimento Original</source>
        <translation>Vencimiento Original</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Multa</source>
        <translation>Multa</translation>
    </message>
    <message>
        <source>Mora Diária</source>
        <translation>Mora Diaria</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Descuento</translation>
    </message>
    <message>
        <source>Abatimento</source>
        <translation>Rebaja</translation>
    </message>
    <message>
        <source>Valor Atualizado</source>
        <translation>Valor Actualizado</translation>
    </message>
    <message>
        <source>Nº Título Banco</source>
        <translation>Nº Título Banco</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Receber_Novo_Detalhe_Instrucao</name>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Instrução</source>
        <translation>Instrucción</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complemento</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
</context>
<context>
    <name>TF_Transferencia_Manual</name>
    <message>
        <source>Transferência Bancária</source>
        <translation>Transferencia Bancaria</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Índice</source>
        <translation>Índice</translation>
    </message>
    <message>
        <source>Câmbio de</source>
        <translation>Cambio de</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complemento</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
</context>
<context>
    <name>TF_eDoc</name>
    <message>
        <source>Gerenciador e-Doc</source>
        <translation>Gestor e-Doc</translation>
    </message>
    <message>
        <source>NFe</source>
        <translation>NFe</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Entidade</source>
        <translation>Entidad</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Fecha de emisión</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Chave de Acesso</source>
        <translation>Clave de Acceso</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Protocolo</source>
        <translation>Protocolo</translation>
    </message>
    <message>
        <source>Feito por</source>
        <translation>Hecho por</translation>
    </message>
    <message>
        <source>Cancelamento</source>
        <translation>Cancelación</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Romaneo</translation>
    </message>
    <message>
        <source>Ordem de Compra</source>
        <translation>Orden de Compra</translation>
    </message>
    <message>
        <source>CTe</source>
        <translation>CTe</translation>
    </message>
    <message>
        <source>Viagem</source>
        <translation>Viaje</translation>
    </message>
    <message>
        <source>MDFe</source>
        <translation>MDFe</translation>
    </message>
    <message>
        <source>NFSe</source>
        <translation>NFSe</translation>
    </message>
    <message>
        <source> DFe </source>
        <translation> DFe </translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Emisor</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Operações</source>
        <translation>Operaciones</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>DANFE</source>
        <translation>DANFE</translation>
    </message>
    <message>
        <source>Envia</source>
        <translation>Envía</translation>
    </message>
    <message>
        <source>Resolve</source>
        <translation>Resuelve</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Reenvia Email</source>
        <translation>Reenvía e-mail</translation>
    </message>
    <message>
        <source>Exporta XML</source>
        <translation>Exporta XML</translation>
    </message>
    <message>
        <source>Inutiliza</source>
        <translation>Inutiliza</translation>
    </message>
    <message>
        <source>Documentos</source>
        <translation>Documentos</translation>
    </message>
    <message>
        <source>Certificados</source>
        <translation>Certificados</translation>
    </message>
    <message>
        <source>Comprovantes</source>
        <translation>Comprobantes</translation>
    </message>
    <message>
        <source>Encerra</source>
        <translation>Cierra</translation>
    </message>
    <message>
        <source>Monitoramento</source>
        <translation>Monitoreo</translation>
    </message>
    <message>
        <source>Termo Compromisso</source>
        <translation>Término de compromiso</translation>
    </message>
    <message>
        <source>Progresso</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Ambiente</source>
        <translation>Ambiente</translation>
    </message>
    <message>
        <source>Situação SEFAZ</source>
        <translation>Situación SEFAZ</translation>
    </message>
    <message>
        <source>Situação SCAN</source>
        <translation>Situación SCAN</translation>
    </message>
    <message>
        <source>Atualiza</source>
        <translation>Actualiza</translation>
    </message>
    <message>
        <source>Consulta e Atualiza Status Serviço</source>
        <translation>Consulta y actualiza el estado del servicio</translation>
    </message>
    <message>
        <source>Motivo Contingência</source>
        <translation>Motivo de contingencia</translation>
    </message>
    <message>
        <source>Utilizar Gerenciador eDoc</source>
        <translation>Utilizar gestor eDoc</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Exportar para Excel</source>
        <translation>Exportar a Excel</translation>
    </message>
    <message>
        <source>Integral</source>
        <translation>Integral</translation>
    </message>
    <message>
        <source>Formulário</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Comprovante</source>
        <translation>Comprobante</translation>
    </message>
    <message>
        <source>Transmitir</source>
        <translation>Transmitir</translation>
    </message>
    <message>
        <source>Documentos em Contingência não Autorizados: %s (Transmitir)</source>
        <translation>Documentos en contingencia no autorizados: %s (Transmitir)</translation>
    </message>
</context>
</TS>