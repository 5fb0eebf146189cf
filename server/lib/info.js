'use strict';
// Information pages by slug, the FAQ, and the public terms page.

const { ok, fail, table, escapeHtml } = require('./util');

const PAGES = {
  terms_and_condition: {
    title: 'Terms and Conditions',
    description: '<b>Terms and Conditions</b>\n\n1. You must be 18 or older to play.\n2. Tickets are paid from your wallet when bought and refunded when cancelled before the game starts.\n3. Prizes are credited to your wallet as soon as a pattern is won.\n4. One account per player. Accounts may be closed at any time from the profile screen.',
  },
  about_us: {
    title: 'About Us',
    description: 'We run live bingo games every few minutes, with real-money and points play, chat and live hosts.',
  },
  responsible_gameing: {
    title: 'Responsible Gaming',
    description: 'Play for fun. Set a <b>monthly limit</b> in the settings, take breaks, and never chase losses. If gaming stops being fun, contact support.',
  },
  links: {
    title: 'Links',
    description: 'Help with problem gambling is available from your national gambling helpline.',
  },
  support: {
    title: 'Support',
    description: 'Write to support@bingo.test. We answer within one working day.',
  },
};

const FAQ = [
  { _id: 'faq1', queId: '1', question: 'How do I buy tickets?', answer: 'Open the game plan, press Buy on a game, choose how many tickets and confirm.' },
  { _id: 'faq2', queId: '2', question: 'Can I cancel my tickets?', answer: 'Yes, until the game starts: press Cancel on the game card and the price is refunded.' },
  { _id: 'faq3', queId: '3', question: 'How are prizes paid?', answer: 'Each pattern is won by the first ticket that completes it; the prize goes straight to your wallet.' },
  { _id: 'faq4', queId: '4', question: 'What is manual marking?', answer: 'In manual mode you tap the drawn numbers on your tickets yourself; in automatic mode they are marked for you.' },
];

class Info {
  constructor({ config }) {
    this.pages = table({ ...PAGES, ...((config.info && config.info.pages) || {}) });
    this.faq = (config.info && config.info.faq) || FAQ;
  }

  termsHtml() {
    const page = this.pages.terms_and_condition;
    // The stored text may carry rich-text tags; the web page shows it as plain text.
    const text = page.description.replace(/<[^>]*>/g, '');
    const body = text.split('\n').map((line) => `<p>${escapeHtml(line)}</p>`).join('\n');
    return `<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>${escapeHtml(page.title)}</title></head>\n` +
      `<body><h1>${escapeHtml(page.title)}</h1>\n${body}\n</body></html>\n`;
  }

  register(requests) {
    const page = (event) => requests.add('root', event, {
      auth: false,
      keys: { slug: 'S' },
      handler: ({ values }) => {
        const p = this.pages[values.slug];
        return p ? ok({ title: p.title, description: p.description }) : fail(`No page with the slug ${values.slug}`);
      },
    });
    for (const e of ['Terms', 'Aboutus', 'ResponsibleGameing', 'Links', 'Support']) page(e);
    requests.add('root', 'FAQ', {
      auth: false,
      keys: { slug: 'S' },
      handler: ({ values }) => (values.slug === 'faq' ? ok(this.faq) : fail(`No page with the slug ${values.slug}`)),
    });
  }
}

module.exports = { Info };
