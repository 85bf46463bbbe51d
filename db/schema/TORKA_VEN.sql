-- TORKA_VEN: the host ERP's sales tables that the library reads.

-- Entities (clients, suppliers...): active flag and the taxpayer-query exemption.
CREATE TABLE torka_ven.entidade (
  id_entidade             NUMBER(10) NOT NULL PRIMARY KEY,
  ativa                   NUMBER(1),
  ignorar_consulta_sefaz  NUMBER(1),
  cpf_cnpj                VARCHAR2(20)
);

-- Order categories.
CREATE TABLE torka_ven.categoria_pedido (
  sequencial_categoria_pedido  NUMBER(10) NOT NULL PRIMARY KEY,
  ativa                        NUMBER(1),
  -- Description, operation (B: bonus) and whether the category is limited to some companies.
  descricao          VARCHAR2(60),
  operacao           VARCHAR2(1),
  permissao_empresa  NUMBER(1)
);

-- Export layouts.
CREATE TABLE torka_ven.layout_exp (
  id_layout_exp  NUMBER(10) NOT NULL PRIMARY KEY,
  ativo          NUMBER(1)
);

-- Products: the material and unit they sell, their fiscal classification and fuel data.
CREATE TABLE torka_ven.produto (
  sequencial_produto       NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_material          NUMBER(10),
  unidade_medida           VARCHAR2(6),
  id_classificacao_fiscal  NUMBER(10),
  codigo_produto_anp       NUMBER(9),
  indice_mistura           NUMBER(15,4),
  -- Merchandise returns: code, name, weights and the same-day production switch.
  codigo_produto                 VARCHAR2(20),
  descricao                      VARCHAR2(100),
  peso_bruto                     NUMBER(15,4),
  peso_liquido                   NUMBER(15,4),
  permite_carregar_producao_dia  NUMBER(1)
);

-- Sales parameters of each company: the taxpayer-query switch of each operation.
CREATE TABLE torka_ven.parametros (
  codigo_empresa                   NUMBER(5) NOT NULL PRIMARY KEY,
  consultar_sefaz_cadastro         NUMBER(1),
  consultar_sefaz_pedido           NUMBER(1),
  consultar_sefaz_romaneio         NUMBER(1),
  consultar_sefaz_expedicao        NUMBER(1),
  consultar_sefaz_fat_saida        NUMBER(1),
  consultar_sefaz_oc_originacao    NUMBER(1),
  consultar_sefaz_fat_originacao   NUMBER(1),
  -- Boletos: minimum value, additional fee, rebate of the collection instructions printed.
  valor_minimo_boleto              NUMBER(15,2),
  taxa_adicional                   NUMBER(15,2),
  desconto_abatimento_boleto       NUMBER(1),
  -- Collection follow-up comments: 1 lets a user delete his own; 1 lets the company's
  -- collection users (PARAMETROS_USUARIO_COBRANCA) delete anybody's.
  bo_permite_usuario_excluir       NUMBER(1),
  bo_permite_outros_excluir        NUMBER(1),
  -- The instruction that withdraws a title from the bank.
  codigo_instrucao_cancelamento    NUMBER(10),
  -- Order entry: the order sequence, the category filter (0 agent, 1 client, 2 and 3 either),
  -- entry by sales team (E) or region (R), price tables per company.
  sq_pedido                     VARCHAR2(61),
  filtro_categoria_pedido       NUMBER(1),
  filtro_digitacao_pedido       VARCHAR2(1),
  tabela_preco_descentralizada  NUMBER(1),
  -- Trip monitoring: the provider (P PathFind, T Trafegus, X Ravex, A ApisulLog), the
  -- console API of each provider and the provider's own codes of the company.
  utiliza_monitoramento_viagem  NUMBER(1),
  layout_integracao             VARCHAR2(1),
  id_api_carga_pathfind         NUMBER(10),
  id_api_carga_trafegus         NUMBER(10),
  codigo_pgr_padrao             NUMBER(10),
  id_api_ravex                  NUMBER(10),
  id_empresa_ravex              NUMBER(10),
  id_embarcador_ravex           NUMBER(10),
  id_api_apisul                 NUMBER(10),
  cnpj_embarcador_apisullog     VARCHAR2(14)
);

-- The collection users of a company.
CREATE TABLE torka_ven.parametros_usuario_cobranca (
  codigo_empresa  NUMBER(5) NOT NULL,
  usuario         VARCHAR2(30) NOT NULL,
  PRIMARY KEY (codigo_empresa, usuario)
);
