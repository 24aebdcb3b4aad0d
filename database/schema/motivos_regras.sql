-- What each termination reason means to the termination: which FGTS
-- amounts and fines it carries, who owes the indemnified notice, which
-- dates the termination tab proposes, and the reason's codes in the FGTS
-- guide, the GRRF and the RAIS. One row per code of
-- FO_MOTIVOS_DESLIGAMENTO; the termination procedure, the termination tab
-- and FO_SP_RETORNA_MOTIVO all read it. A code without a row follows the
-- column defaults.
SET SQL DIALECT 3;

CREATE TABLE FO_MOTIVOS_REGRAS (
    CODIGO                  SMALLINT NOT NULL,
    -- FGTS on the settlement and the 13th (35, 36); the month's deposits
    -- (906, 907, 908, 910) are then collected by the termination
    FGTS_RESCISAO           SMALLINT DEFAULT 0 NOT NULL,
    -- fines on the termination's deposits (32, 46, 48)
    MULTA_DEPOSITOS         SMALLINT DEFAULT 0 NOT NULL,
    -- fine on the FGTS balance (33) and on the indemnified 13th (45)
    MULTA_SALDO             SMALLINT DEFAULT 1 NOT NULL,
    -- the employee's fine on the contract's FGTS deposits, in percent: 40
    -- for a dismissal without cause (which before 2020 also owed the
    -- employer's 10 % social contribution), 20 for culpa recíproca, força
    -- maior and the agreement; null: no fine, whatever the flags
    MULTA_PERCENTUAL        NUMERIC(5,2),
    -- the indemnified notice may be due at all
    AVISO_INDENIZADO        SMALLINT DEFAULT 1 NOT NULL,
    -- the employee owes the indemnified notice (516 instead of 26)
    AVISO_DO_EMPREGADO      SMALLINT DEFAULT 0 NOT NULL,
    -- the share of the indemnified notice the employer pays, in percent:
    -- 100 the whole notice, 50 half of it (the agreement of CLT art. 484-A
    -- I a; culpa recíproca, TST Súmula 14); the days projected stay whole
    AVISO_PERCENTUAL        NUMERIC(5,2) DEFAULT 100 NOT NULL,
    -- the share of the proportional 13th (19, and 43 on the notice), in
    -- percent: none for a dismissal for cause (Lei 4.090/1962 art. 3,
    -- Decreto 57.155/1965 art. 7), half for culpa recíproca (Súmula 14)
    DECIMO_PERCENTUAL       NUMERIC(5,2) DEFAULT 100 NOT NULL,
    -- the complete periods not taken are paid, with their third and doubled
    -- when overdue (27, 75, 76; CLT arts. 137 and 146), whatever the cause
    FERIAS_VENCIDAS         SMALLINT DEFAULT 1 NOT NULL,
    -- the share of the running period's vacation (28, and 79 on the
    -- notice), in percent: none for a dismissal for cause (CLT art. 146
    -- sole paragraph, TST Súmula 171), half for culpa recíproca (Súmula 14)
    FERIAS_PROPORCIONAIS    NUMERIC(5,2) DEFAULT 100 NOT NULL,
    -- the worked notice is paid (25)
    AVISO_TRABALHADO        SMALLINT DEFAULT 1 NOT NULL,
    -- the early end of a fixed-term contract: the article-479 rubric (71 by
    -- the employer, 535 by the employee); the indemnified notice is then
    -- due only under article 481
    RUBRICA_ARTIGO_479      SMALLINT DEFAULT 0 NOT NULL,
    -- the overdue and the notice's vacation are counted to the departure
    -- rather than to the projection
    FERIAS_NO_AFASTAMENTO   SMALLINT DEFAULT 0 NOT NULL,
    -- the projection proposed is the departure itself
    PROJECAO_NO_AFASTAMENTO SMALLINT DEFAULT 0 NOT NULL,
    -- the proportional notice (3 days a year) is owed to the employee
    AVISO_PROPORCIONAL      SMALLINT DEFAULT 1 NOT NULL,
    -- a notice given on the departure day proposes payment in 9 days
    PAGAMENTO_NOVE_DIAS     SMALLINT DEFAULT 1 NOT NULL,
    -- the article-9 indemnity before the union's base date may apply
    INDENIZA_ARTIGO_9       SMALLINT DEFAULT 0 NOT NULL,
    -- the reason in the FGTS documents and the RAIS (null: none)
    OFICIAL_MOTIVO          VARCHAR(2),
    OFICIAL_CODIGO          VARCHAR(3),
    OFICIAL_DESCRICAO       VARCHAR(100),
    OFICIAL_RAIS            VARCHAR(2),
    CONSTRAINT PK_FO_MOTIVOS_REGRAS PRIMARY KEY (CODIGO)
);

ALTER TABLE FO_MOTIVOS_REGRAS ADD CONSTRAINT FK_FO_MOTIVOS_REGRAS_MOTIVO
    FOREIGN KEY (CODIGO) REFERENCES FO_MOTIVOS_DESLIGAMENTO (CODIGO) ON DELETE CASCADE;
