// Enemy sprites. "blue" (the quad's value) 1.0 draws the sprite as it is;
// lower values cover it in ice, fully at 0.8: a cold blue-white tint over the
// sprite's own shading, with a glint on its brightest parts.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
varying float v_value;

void main()
{
    // Premultiplied texels: the ice is worked out on the straight colour and
    // scaled back by the coverage, so transparent parts stay transparent.
    vec4 color = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    float blue = v_value;
    float frost = clamp((1.0 - blue) * 5.0, 0.0, 1.0);
    vec3 straight = color.a > 0.0 ? color.rgb / color.a : vec3(0.0);
    float light = dot(straight, vec3(0.299, 0.587, 0.114));
    vec3 ice = vec3(0.35, 0.62, 0.95) * (0.45 + 0.75 * light) + vec3(0.25) * light * light;
    gl_FragColor = vec4(mix(color.rgb, clamp(ice, 0.0, 1.0) * color.a, frost), color.a);
}
